/*
 * Applies the rules for the buffs in BattleRoot's list: adding, refreshing, replacing within a
 * group, using once a round and removing. A card's buffs pass through the card overload, which
 * works out value and rounds, into the overload that changes the list. Effect hooks may change the
 * list while it is being walked, so loops that call them go over a snapshot whose shared pointers
 * keep the buffs alive. Ended buffs stay listed but are ignored until Sweep drops them. The
 * invincible and violent counters show themselves as marker buffs, added and removed by the same
 * methods.
 */
#include "battle/buffs/BuffManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/card/Card.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "foundation/context/GameContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TweenAnim.h"

namespace {

// These two identifiers take their rounds from the card, heal.y and power.y, instead of from the
// table row.
constexpr const char* HEAL_OVER_TIME = "buff10000";
constexpr const char* STAMINA_OVER_TIME = "buff20000";

// Null outside a battle, which the callers treat as nothing to do.
std::vector<Buffs::BuffPtr>* List() { return BattleRoot::inst ? &BattleRoot::inst->buffs : nullptr; }

const char* CardTypeName(CardType t) {
    switch (t) {
        case CardType::魔物: return "魔物";
        case CardType::陷阱: return "陷阱";
        case CardType::道具: return "道具";
        case CardType::盾牌: return "盾牌";
        case CardType::武器: return "武器";
        case CardType::治疗: return "治疗";
        case CardType::食物: return "食物";
        case CardType::特效: return "特效";
        case CardType::Used: return "Used";
    }
    return "?";
}

ConfigRead::Row BuffRow(const std::string& bid) {
    ConfigRead::Row row = ConfigRead::GetEntity(Buffs::Buff::TABLE, bid);
    if (!row) engine::Log::Error(fmt::format("buff {0}: no row in {1}", bid, Buffs::Buff::TABLE));
    return row;
}

// A missing row gives -1, so a buff without a row does not match a group numbered 0 or higher.
int Group(ConfigRead::Row row) { return row ? static_cast<int>(row->Get<BuffMode>("编号")) : -1; }
bool IsDebuff(ConfigRead::Row row) { return row && row->Get<bool>("减益"); }

// ceil(fraction x total), with the fraction taken at the content's grain of
// 1/10000: 0.3 of 50 is 15, not the 16 that single precision gives.
int CeilShare(float fraction, int total) {
    // For 0.3 of 50 this gives 3000, then 150000, and (150000 + 9999) / 10000 is 15. For 0.25 of
    // 50 it is 134999 / 10000, so 13.
    const long long per10000 = std::llround(static_cast<double>(fraction) * 10000);
    const long long scaled = per10000 * total;
    // Integer division cuts towards zero, which already rounds a negative value up; only the
    // others need the 9999.
    return static_cast<int>(scaled >= 0 ? (scaled + 9999) / 10000 : scaled / 10000);
}

// The effect objects of the markers and the screen effects.
struct EffectParts {
    engine::SceneObject* image = nullptr;
    engine::SceneObject* image2 = nullptr;
};

// Either part can come back null, when the canvas, the effect or the child is not found, so
// callers test both.
EffectParts FindEffect(const std::string& path, const std::string& image, const std::string& image2) {
    EffectParts p;
    engine::SceneObject* canvas = GameContext::inst ? GameContext::inst->canvasBig.Get() : nullptr;
    engine::SceneObject* effect = canvas ? canvas->Find(path) : nullptr;
    if (!effect) return p;
    p.image = effect->Find(image);
    p.image2 = effect->Find(image2);
    return p;
}

}  // namespace

void BuffManager::Add(Card* card, CardType cardType) {
    if (!card || !card->config) return;
    if (!card->config->Owner().FindField("BuffID")) return;  // a monster's row lists no buffs
    for (const std::string& bid : card->config->Get<std::vector<std::string>>("BuffID")) Add(bid, card, cardType);
}

void BuffManager::Add(const std::string& bid, Card* card, CardType cardType) {
    ConfigRead::Row row = BuffRow(bid);
    if (!row) return;
    int d = row->Get<int32_t>("持续回合");
    const CardData* data = card ? card->cardData.get() : nullptr;
    Vec2 healVal = data ? data->heal : Vec2{};
    // A share of the player's total health replaces the fixed heal: healP.x of 0.3 with 50 health
    // heals 15, for healP.y rounds. Without a player the total counts as 0.
    if (data && data->healP.x > 0) {
        const int total = BattleRoot::inst && BattleRoot::inst->player ? BattleRoot::inst->player->hpTotal : 0;
        healVal = {static_cast<float>(CeilShare(data->healP.x, total)), data->healP.y};
    }
    // The rounds follow the heal, whichever of the two sources set it. A card of another type is
    // logged but still gets the buff.
    if (bid == HEAL_OVER_TIME) {
        d = static_cast<int>(healVal.y);
        if (cardType != CardType::治疗)
            engine::Log::Error(fmt::format("给{0}牌配置了buff10000", CardTypeName(cardType)));
    } else if (bid == STAMINA_OVER_TIME) {
        // Stamina uses the card's power pair in place of the heal worked out above.
        healVal = data ? data->power : Vec2{};
        d = static_cast<int>(healVal.y);
    }
    if (d <= 1 && d != -1) return;
    Add(bid, healVal, d);
}

// Returns a buff only when a new one was listed. Null therefore also stands for a refresh of a
// live buff, not just for a refusal.
Buffs::BuffPtr BuffManager::Add(const std::string& bid, Vec2 healVal, std::optional<int> round) {
    std::vector<Buffs::BuffPtr>* list = List();
    if (!list) return nullptr;
    ConfigRead::Row row = BuffRow(bid);
    if (!row) return nullptr;
    const int d = round ? *round : row->Get<int32_t>("持续回合");
    // A buff lasts at least two rounds, or for ever.
    if (d != -1 && d <= 1) return nullptr;
    const bool debuff = IsDebuff(row);
    int final = d;
    // The bonus comes after the minimum check, so it cannot rescue a one-round buff. With
    // gainRoundAdd at 2, a buff of 3 rounds gets 5; debuffs and lasting buffs get no bonus.
    if (!debuff && final != -1) final += gainRoundAdd;
    if (debuff && _invincible > 0) return nullptr;
    const bool resident = row->Get<BuffMode>("类型") == BuffMode::常驻型;

    // A re-add refreshes the live buffs of the identifier (no group replacement).
    if (Contains(bid)) {
        // A stacking buff gains a layer and keeps its value; another takes the new value and keeps
        // its layers. Both start again from the full round count.
        const bool stacks = row->Get<bool>("叠加");
        const std::vector<Buffs::BuffPtr> snapshot = *list;
        for (const Buffs::BuffPtr& b : snapshot) {
            if (!b || b->Ended() || b->id != bid) continue;
            b->round = final;
            if (stacks) {
                ++b->layer;
                b->ResetIcon();
                b->RestartIconAnim();
            } else {
                b->val = healVal.x;
            }
            if (b->logic) {
                if (resident) b->logic->OnUse(*b);
                b->logic->OnRefresh(*b);
            }
            b->ResetIcon();
        }
        return nullptr;
    }

    // A buff of the same group ends before the new one is made.
    const int group = Group(row);
    // Matching is by group number alone, so a different identifier in the same group is replaced.
    const std::vector<Buffs::BuffPtr> snapshot = *list;
    for (const Buffs::BuffPtr& b : snapshot) {
        if (!b || b->Ended() || Group(b->TableRow()) != group) continue;
        b->RmIcon(false);
        // Cleared after the removal, so the hook still sees the rounds that were left.
        b->round = 0;
    }
    // Takes the replaced buffs off the list before the new buff's hooks can look at it.
    Sweep();

    auto buff = std::make_shared<Buffs::Buff>(bid, final, final == -1 || final > 1, 0.f, 1);
    if (!buff->logic) return nullptr;  // its icon stays on the panel until the panel is cleared
    buff->val = healVal.x;             // OnCreate saw 0
    if (resident) buff->logic->OnUse(*buff);  // its first round is used at once
    buff->logic->OnRefresh(*buff);
    // Listed last, so during OnCreate, OnUse and OnRefresh above Contains does not yet count this
    // buff.
    list->push_back(buff);
    return buff;
}

// Ended buffs do not count, so an identifier can be added afresh even before its old entry is
// swept.
bool BuffManager::Contains(const std::string& bid) const {
    const std::vector<Buffs::BuffPtr>* list = List();
    if (!list) return false;
    return std::any_of(list->begin(), list->end(),
                       [&](const Buffs::BuffPtr& b) { return b && !b->Ended() && b->id == bid; });
}

void BuffManager::Remove(const std::string& bid) {
    std::vector<Buffs::BuffPtr>* list = List();
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(),
                           [&](const Buffs::BuffPtr& b) { return b && !b->Ended() && b->id == bid; });
    if (it != list->end()) {
        Buffs::BuffPtr b = *it;  // the removal hook may change the list
        b->RmIcon(false);
        b->round = 0;
    }
    Sweep();
}

// A buff without a table row counts as no debuff, so it goes with RemoveAll(false).
void BuffManager::RemoveAll(bool isDebuff) {
    std::vector<Buffs::BuffPtr>* list = List();
    if (!list) return;
    const std::vector<Buffs::BuffPtr> snapshot = *list;
    for (const Buffs::BuffPtr& b : snapshot) {
        if (!b || b->Ended() || IsDebuff(b->TableRow()) != isDebuff) continue;
        b->RmIcon(false);
        b->round = 0;
    }
    Sweep();
}

// Gives each listed buff its use for the round, unless it is already marked used. Buffs that hooks
// add during the pass are not in the snapshot and wait for the next one.
void BuffManager::RoundPass() {
    std::vector<Buffs::BuffPtr>* list = List();
    if (!list) return;
    const std::vector<Buffs::BuffPtr> snapshot = *list;
    for (const Buffs::BuffPtr& b : snapshot) {
        if (!b || b->Removed()) continue;  // ended by an earlier buff's hook in this pass
        // A buff whose rounds ran out meanwhile takes no further round.
        if (!b->used && b->round != 0 && b->logic) b->logic->OnUse(*b);
        // Checked after OnUse, so a buff whose last round was just spent ends in this same pass.
        if (b->round == 0) b->RmIcon(false);
        // Opens the buff for the next pass. A buff marked used between passes skips one OnUse, so
        // it is not used twice in a round.
        b->used = false;
    }
    Sweep();
}

void BuffManager::Sweep() {
    std::vector<Buffs::BuffPtr>* list = List();
    if (!list) return;
    if (std::none_of(list->begin(), list->end(), [](const Buffs::BuffPtr& b) { return !b || b->Ended(); })) return;
    // The list is cleaned before a removal hook runs, so hooks see no ended entries and may add,
    // remove or sweep again.
    std::vector<Buffs::BuffPtr> dropped;
    std::erase_if(*list, [&](const Buffs::BuffPtr& b) {
        if (b && !b->Ended()) return false;
        if (b) dropped.push_back(b);
        return true;
    });
    for (const Buffs::BuffPtr& b : dropped)
        if (!b->Removed()) b->RmIcon(false);
}

// A type is barred by the single forbid value or by its own flag; types without a flag depend on
// forbid alone.
bool BuffManager::IsForbid(MonsterType mt) const {
    if (mt == forbid) return true;
    switch (mt) {
        case MonsterType::虫种: return forbidWorm;
        case MonsterType::恶魔种: return forbidDevil;
        case MonsterType::幻想种: return forbidIllusion;
        case MonsterType::童话种: return forbidFairy;
        default: return false;
    }
}

// Negative values become 0. Going from 2 to 1 keeps the effect on and merely refreshes the marker;
// reaching 0 turns it off.
void BuffManager::invincible(int value) {
    _invincible = std::max(0, value);
    ResetInvincibleVfx();
}

void BuffManager::violent(int value) {
    _violent = std::max(0, value);
    ResetViolentVfx();
}

void BuffManager::ResetInvincibleVfx() {
    EffectParts fx = FindEffect(INVINCIBLE_EFFECT, INVINCIBLE_IMAGE, INVINCIBLE_IMAGE2);
    if (_invincible > 0) {
        // The counter is already above 0 here, and Add refuses debuffs then, so the marker's row
        // must not be a debuff. Repeated calls take the refresh path and make no second marker.
        Add(INVINCIBLE_MARKER, Vec2{0, 0}, -1);
        if (fx.image2) fx.image2->SetActive(true);
        if (fx.image) {
            fx.image->SetActive(true);
            if (auto* img = fx.image->GetComponent<engine::Image>()) img->color.a = 125 / 255.f;
        }
        RemoveAll(true);  // every debuff ends
    } else {
        Remove(INVINCIBLE_MARKER);
        if (fx.image2) fx.image2->SetActive(false);
        // The second image goes off at once, while the first stays active and is left to its
        // "effect_off" animation.
        if (fx.image) engine::TweenAnim::Restart(fx.image, "effect_off");
    }
}

// Works like the invincible effect, except that existing debuffs stay.
void BuffManager::ResetViolentVfx() {
    EffectParts fx = FindEffect(VIOLENT_EFFECT, VIOLENT_IMAGE, VIOLENT_IMAGE2);
    if (_violent > 0) {
        Add(VIOLENT_MARKER, Vec2{0, 0}, -1);
        if (fx.image2) fx.image2->SetActive(true);
        if (fx.image) {
            fx.image->SetActive(true);
            if (auto* img = fx.image->GetComponent<engine::Image>()) img->color.a = 125 / 255.f;
        }
    } else {
        Remove(VIOLENT_MARKER);
        if (fx.image2) fx.image2->SetActive(false);
        if (fx.image) engine::TweenAnim::Restart(fx.image, "effect_off");
    }
}

// Ends the buffs through their normal hooks first and resets the counters after that, because a
// hook may still change them.
void BuffManager::Clear() {
    std::vector<Buffs::BuffPtr>* list = List();
    if (list) {
        // Removal hooks may add buffs; those end too (a few rounds at most).
        for (int pass = 0; pass < 4; ++pass) {
            const std::vector<Buffs::BuffPtr> snapshot = *list;
            bool ended = false;
            for (const Buffs::BuffPtr& b : snapshot) {
                if (!b || b->Removed()) continue;
                b->RmIcon(false);
                ended = true;
            }
            // A pass that finds nothing left to end stops the loop early; the limit keeps hooks
            // that go on adding buffs from looping for ever.
            if (!ended) break;
        }
    }
    atkAdd = 0;
    defAdd = 0;
    critAdd = 0;
    palsy = 0;
    vampire = 0;
    forbidDevil = forbidWorm = forbidIllusion = forbidFairy = false;
    // Goes through the setters, so the markers are removed and the screen effects turned off along
    // with the counters.
    invincible(0);
    violent(0);
    forbid = MonsterType::None;
    gainRoundAdd = 0;
    challengeItemProb = 0;
    challengeDropProb = 0;
    if (BattleRoot* root = BattleRoot::inst)
        if (RootPreset* preset = root->preset.Get())
            if (engine::SceneObject* panel = preset->buffsPanel.Get()) engine::Scene::DestroyChildren(panel);
    // Empties what is left without running hooks, including a buff added in the last pass.
    if ((list = List())) list->clear();
}
