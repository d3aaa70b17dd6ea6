#pragma once
// What the skill classes share: a base with the empty slots, the running
// battle's controller and fighter, talents read at the moment they apply, the
// chance test, the board's live monsters, effects made by asset name, the
// skill-resource bar, and subscriptions that leave their events when released
// or when the skill is destroyed.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/skills/ISkill.h"
#include "foundation/types/Types.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

class BattleRoot;
class Card;
class Player;

namespace Skills {

// Scene objects the skills find by name.
// The skill-resource bar under the controller's object: tween "hurt" flashes
// it, its child "hit" is the effect a block lights.
inline constexpr const char* CRYSTAL_BAR = "screen/status/bar_crystal";
inline constexpr const char* CRYSTAL_BAR_TWEEN = "hurt";
inline constexpr const char* CRYSTAL_BAR_HIT = "hit";
// The message canvas's third tip anchor (skill008's gain effect).
inline constexpr const char* TIPS_ANCHOR = "pos_tips_3";

// The base of every skill class: each slot empty, Check true, nothing stashed.
class SkillBase : public ISkill, public std::enable_shared_from_this<SkillBase> {
public:
    void Init() override {}
    bool Check() override { return true; }
    void OnUse() override {}
    void Dispose() override {}
    std::optional<std::vector<int>> Stash() override { return std::nullopt; }
    void Apply(const std::vector<int>&) override {}
    void Clear() override {}

protected:
    // The skill as its owner holds it, for routines that outlive the call.
    template <class T>
    std::shared_ptr<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
};

// Subscriptions and timers a skill holds; Release (or destruction) leaves
// every event and cancels every timer. A host already gone is skipped.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Release(); }

    // An event of a scene object (the controller, a board card).
    template <class Host, class... A>
        requires std::is_base_of_v<engine::Object, Host>
    void Join(Host* host, engine::Event<A...> Host::*event,
              std::type_identity_t<std::function<void(A...)>> handler) {
        if (!host) return;
        engine::HandlerId id = (host->*event).Add(std::move(handler));
        _leave.push_back([h = engine::Handle<Host>(host), event, id] {
            if (Host* live = h.Get()) (live->*event).Remove(id);
        });
    }
    // An event of an object held by shared pointer (the fighter).
    template <class Host, class... A>
    void Join(const std::shared_ptr<Host>& host, engine::Event<A...> Host::*event,
              std::type_identity_t<std::function<void(A...)>> handler) {
        if (!host) return;
        engine::HandlerId id = ((*host).*event).Add(std::move(handler));
        _leave.push_back([w = std::weak_ptr<Host>(host), event, id] {
            if (auto live = w.lock()) ((*live).*event).Remove(id);
        });
    }
    // An event that lives as long as the object keeper (the binder's, kept by
    // the controller).
    template <class... A>
    void Join(const engine::Object* keeper, engine::Event<A...>& event,
              std::type_identity_t<std::function<void(A...)>> handler) {
        if (!keeper) return;
        engine::HandlerId id = event.Add(std::move(handler));
        _leave.push_back([h = engine::Handle<engine::Object>(keeper), ev = &event, id] {
            if (h.Get()) ev->Remove(id);
        });
    }
    // A one-shot timer owned by the controller, paused while it is hidden.
    void After(float seconds, std::function<void()> fn);

    void Release();
    bool Empty() const { return _leave.empty(); }

private:
    std::vector<std::function<void()>> _leave;
};

BattleRoot* Root();
Player* Fighter();

// The talent is owned and unlocked, asked now (never cached).
bool HasTalent(const std::string& id);

// A chance stored as a float, read as the decimal it was written as.
double Decimal(float p);
// ceil(p x 10000), forgiving the last bits of float error (0.1 gives 1000).
int Per10000(double p);
// The chance test: ceil(p x 10000) >= G::Ram(1, 10000) (one draw).
bool Chance(double p);

// The live monster cards of the board (Card::IsMon(true)), in slot order.
std::vector<Card*> LiveMonsters(BattleRoot& r);
// A point of the object in the controller's local space.
Vec3 InRoot(BattleRoot& r, const engine::SceneObject* o);
// An effect template by asset name (the asset loader, else the scene's
// template of that name) made under parent; null when neither has it.
engine::SceneObject* MakeEffect(const std::string& assetName, engine::SceneObject* parent);

// The skill resource clamped to 0 .. crystalTotal.
void ClampCrystal(Player& p);
// Flashes the skill-resource bar (its tween "hurt"); returns the bar.
engine::SceneObject* FlashCrystalBar(BattleRoot& r);
// Writes the passive label of the button the skill is bound to.
void SetPassiveLabel(BattleRoot& r, const ISkill* skill, const std::string& text);
// The kind of an item ("道具表" "小类型"); None for an unknown one.
MiniCardType ItemKind(int itemId);

}  // namespace Skills
