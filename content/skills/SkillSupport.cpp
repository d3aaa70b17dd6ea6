/*
 * Gives the skill classes their common tools around one running battle, found through
 * BattleRoot::inst on each call, so nothing here keeps a controller pointer between calls.
 * Subscriptions stores one undo closure per event or timer and runs them all on Release. The
 * chance test turns a probability into a whole threshold out of 10000 and compares it with a
 * single draw.
 */
#include "content/skills/SkillSupport.h"

#include <algorithm>
#include <cmath>

#include "battle/card/Card.h"
#include "battle/player/Player.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "battle/skills/SkillBtn.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/G.h"
#include "foundation/meta/Talent.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/resources/Asset.h"
#include "platform/engine/resources/Resources.h"
#include "platform/timer/Timer.h"
#include "platform/tween/TweenAnim.h"

namespace Skills {

void Subscriptions::After(float seconds, std::function<void()> fn) {
    BattleRoot* r = Root();
    if (!r) return;
    engine::TimerHandle h = engine::Timer::Start(
        {.duration = seconds, .onComplete = std::move(fn), .owner = r->Owner(), .pauseWhileHidden = true});
    _leave.push_back([h] { engine::Timer::Cancel(h); });
}

void Subscriptions::Release() {
    // Taken out first: leaving may run code that subscribes again.
    auto leave = std::move(_leave);
    _leave.clear();
    // Anything subscribed while these closures run lands in the emptied _leave and stays until the
    // next Release.
    for (auto& f : leave) f();
}

BattleRoot* Root() { return BattleRoot::inst; }

Player* Fighter() {
    BattleRoot* r = Root();
    return r ? r->player.get() : nullptr;
}

bool HasTalent(const std::string& id) { return Talent::inst && Talent::inst->Get(id); }

// Widening 0.1f gives about 0.1000000015, which Per10000 would raise to 1001; rounding to six
// decimals first restores 0.1 and a threshold of 1000.
double Decimal(float p) { return std::round(static_cast<double>(p) * 1e6) / 1e6; }

int Per10000(double p) {
    double x = p * 10000;
    return static_cast<int>(std::ceil(x - 1e-9 * std::max(1.0, std::abs(x))));
}

// With p = 0.05 the threshold is 500, so rolls 1 to 500 pass. Zero never passes, since the lowest
// roll is 1, and p = 1 passes on every roll.
bool Chance(double p) {
    int need = Per10000(p);
    int roll = G::Ram(1, 10000);
    return need >= roll;
}

// The pointers are raw, so use them before any wait that could destroy a card.
std::vector<Card*> LiveMonsters(BattleRoot& r) {
    std::vector<Card*> out;
    for (const auto& h : r.cards)
        if (Card* c = h.Get(); c && c->IsMon(true)) out.push_back(c);
    return out;
}

Vec3 InRoot(BattleRoot& r, const engine::SceneObject* o) { return r.Owner()->InverseTransformPoint(o->Position()); }

engine::SceneObject* MakeEffect(const std::string& assetName, engine::SceneObject* parent) {
    auto asset = AssetsMgr::loadAsset<engine::TemplateAsset>(assetName);
    if (!asset) asset = engine::Resources::Load<engine::TemplateAsset>(assetName);
    return asset ? asset->Instantiate(parent) : nullptr;
}

// The inner max keeps the upper bound from falling below 0, because std::clamp is undefined when
// its bounds are reversed.
void ClampCrystal(Player& p) { p.crystal(std::clamp(p.crystal(), 0, std::max(0, p.crystalTotal))); }

engine::SceneObject* FlashCrystalBar(BattleRoot& r) {
    engine::SceneObject* bar = r.Owner()->Find(CRYSTAL_BAR);
    if (bar) engine::TweenAnim::Restart(bar, CRYSTAL_BAR_TWEEN);
    return bar;
}

void SetPassiveLabel(BattleRoot& r, const ISkill* skill, const std::string& text) {
    RootPreset* preset = r.preset.Get();
    if (!preset) return;
    for (const auto& h : preset->skillBtns) {
        SkillBtn* b = h.Get();
        if (!b || b->Skill().get() != skill) continue;
        if (engine::Text* t = b->textPassive.Get()) t->text = text;
        return;
    }
}

MiniCardType ItemKind(int itemId) { return ConfigRead::Get<MiniCardType>("道具表", itemId, "小类型"); }

}  // namespace Skills
