/*
 * Gives a run's rune its rolled values, its texts and its effect on the battle. GenrVals draws the
 * values, Store hands them to the save fields, and GetDesc puts them into the table's text. The
 * hooks then act on the live fighter, the buff manager, the draw pool or a hit's damage, which is
 * changed through a reference. Hooks that need the battle or its fighter do nothing when there is
 * none.
 */
#include "content/runes/RunRunes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/card/Card.h"
#include "battle/control/BattleRoot.h"
#include "content/runes/RuneSupport.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/notices/TextFormat.h"
#include "foundation/tables/ConfigRead.h"

namespace {

inline constexpr const char* CRIT_VFX = "Material/vfx_crit";

// The battle's fighter, or null outside a battle.
Player* Fighter() { return BattleRoot::inst ? BattleRoot::inst->player.get() : nullptr; }

}  // namespace

// ---------------------------------------------------------------- bases

std::string RunRune::GetName() { return RuneSupport::Name(ClassName()); }

std::string RunRune::GetDesc() { return RuneSupport::Desc(ClassName()); }

// The level is ignored: run runes roll within fixed bounds.
template <class V>
void RolledRune<V>::GenrVals(int) {
    // Ram leaves out its upper bound, so the + 1 lets _max come up. Bounds of 10 and 20 give a
    // float from 0.10 to 0.20.
    const int drawn = G::Ram(_min, _max + 1);
    if constexpr (std::is_same_v<V, float>)
        val = static_cast<float>(drawn) / 100.f;
    else
        val = drawn;
}

// The zoom makes the text agree with the effect: adcbuff_1_1 with val 3 and zoom 5 shows 15, the
// same 5 * val that its OnInit adds.
template <class V>
std::string RolledRune<V>::GetDesc() {
    if constexpr (std::is_same_v<V, float>)
        return TextFormat::Format(RuneSupport::Desc(ClassName()), {RuneSupport::Percent(val)});
    else
        return TextFormat::Format(RuneSupport::Desc(ClassName()), {_zoom * val});
}

// The bounds and the zoom are not stored; the constructor sets them again.
template <class V>
void RolledRune<V>::Store(RuneFields& v) {
    v("val", val);
}

template class RolledRune<int>;
template class RolledRune<float>;

// The value is drawn before the kind; swapping the two draws would change what a given random
// sequence yields.
void KindRune::GenrVals(int level) {
    RolledRune::GenrVals(level);
    mtVal = RuneSupport::RamKind();
}

std::string KindRune::GetDesc() {
    return TextFormat::Format(RuneSupport::Desc(ClassName()),
                              {RuneSupport::SpeciesName(static_cast<MonsterType>(mtVal)), val});
}

void KindRune::Store(RuneFields& v) {
    RolledRune::Store(v);
    v("mtVal", mtVal);
}

// A kind of 0 means none was rolled yet and matches no card, not even one whose own kind is 0.
bool KindRune::Aims(const Card* card) const { return mtVal != 0 && card && static_cast<int>(card->mt) == mtVal; }

// ---------------------------------------------------------------- adcbuff_1_*

void adcbuff_1_1::OnInit() {
    if (Player* p = Fighter()) {
        // The maximum is raised first so that the refill includes the raise: val 4 adds 20 to both
        // the maximum and the refill.
        p->hpTotal += 5 * val;
        p->hp = p->hpTotal;
    }
}

void adcbuff_1_2::OnInit() {
    if (Player* p = Fighter()) p->def += val;
}

void adcbuff_1_3::OnInit() {
    if (Player* p = Fighter()) p->atk += val;
}

void adcbuff_1_4::OnInit() {
    if (Player* p = Fighter()) {
        p->maxJumpTimes += 10 * val;
        // The refill reads the maximum just raised, so this line must stay second.
        p->jumpTimes = p->maxJumpTimes;
    }
}

void adcbuff_1_5::OnInit() {
    if (Player* p = Fighter()) p->jumpRoundAdd += val;
}

void adcbuff_1_6::OnInit() {
    if (Player* p = Fighter()) p->healRound += val;
}

void adcbuff_1_7::OnInit() {
    if (Player* p = Fighter()) p->crit += val;
}

// ---------------------------------------------------------------- adcbuff_2_*

void adcbuff_2_1::OnEquipUse(CardType type) {
    if (Player* p = Fighter(); p && type == CardType::盾牌) p->defAdd += val;
}

void adcbuff_2_2::OnEquipUse(CardType type) {
    if (Player* p = Fighter(); p && type == CardType::武器) p->atkAdd += val;
}

void adcbuff_2_3::OnEquipUse(CardType type) {
    if (Player* p = Fighter(); p && type == CardType::盾牌) p->defAddRound += val;
}

void adcbuff_2_4::OnEquipUse(CardType type) {
    if (Player* p = Fighter(); p && type == CardType::武器) p->atkAddRound += val;
}

void adcbuff_2_5::OnInit() {
    // Assigned, not added: whatever gainRoundAdd held before is replaced.
    if (BattleRoot::inst) BattleRoot::inst->buffMgr.gainRoundAdd = val;
}

void adcbuff_2_6::OnInit() {
    // This also replaces the old value, unlike the additions of the adcbuff_1_* runes.
    if (Player* p = Fighter()) p->healExt = val;
}

void adcbuff_2_7::OnBattleStart() {
    BattleRoot* root = BattleRoot::inst;
    if (!root) return;
    // A reference to the battle's own pool, so the insertion below changes the real deck.
    std::vector<CardDataPtr>& pool = root->DrawPool();
    std::vector<CardDataPtr> items;
    // The filter relies on the order of CardType: types from 道具 upward count as items, with Used
    // left out by name. Reordering that enum changes what can be copied.
    for (const CardDataPtr& card : pool)
        if (card && card->type >= CardType::道具 && card->type != CardType::Used) items.push_back(card);
    if (items.empty()) return;

    const int pick = G::Ram(0, static_cast<int>(items.size()));
    // A clone is marked and inserted, so the original card stays in the pool with its own summon
    // state.
    CardDataPtr copy = items[static_cast<size_t>(pick)]->Clone();
    copy->summon = Summon::Tmp;  // neither back into the pool nor into the grave
    // The pool cannot be empty here because items came from it. The drawn index is that of an
    // existing card, and the copy goes in front of it.
    const int at = G::Ram(0, static_cast<int>(pool.size()));
    pool.insert(pool.begin() + at, copy);
    MsgBox::Show("DungeonsScene_14", ConfigRead::Get<std::string>("道具表", copy->id, "name"));
}

// ---------------------------------------------------------------- adcbuff_3_*

void adcbuff_3_1::BeforeHurt(Card* card, HurtActive active, int& damage) {
    if (active == HurtActive::Active && card && card->cardType == CardType::魔物 && Aims(card)) damage += val;
}

void adcbuff_3_2::AftRoundInc() {
    BattleRoot* root = BattleRoot::inst;
    // Deals made before the battle has started do no damage.
    if (!root || !root->started) return;
    std::vector<Card*> living;
    for (const auto& slot : root->cards)
        if (Card* card = slot.Get(); card && card->IsMon(true)) living.push_back(card);
    if (living.empty()) return;

    const int pick = G::Ram(0, static_cast<int>(living.size()));
    Card* card = living[static_cast<size_t>(pick)];
    // The hit may remove the card, so the raw pointer is not used after it; the handle tells
    // whether the card is still there for the effect.
    engine::Handle<Card> alive(card);
    card->FullHitFlow(val, false, false, true, false, HurtActive::Effect);
    if (Card* c = alive.Get()) c->AddCardVfx(CRIT_VFX);
}

// Takes monster cards from the front of the pool, so those nearest the front go first. With val 2
// and a single monster card, the loop stops after one. The shuffle and the message follow even if
// nothing was taken.
void adcbuff_3_3::OnBattleStart() {
    BattleRoot* root = BattleRoot::inst;
    if (!root) return;
    std::vector<CardDataPtr>& pool = root->DrawPool();
    std::string taken;
    for (int i = 0; i < val; ++i) {
        auto it = std::find_if(pool.begin(), pool.end(),
                               [](const CardDataPtr& c) { return c && c->type == CardType::魔物; });
        if (it == pool.end()) break;
        // The name must be read before the erase, which invalidates the iterator.
        taken += "「" + ConfigRead::Get<std::string>("魔物表", (*it)->id, "name") + "」";
        pool.erase(it);
    }
    G::ListRandom(pool);
    MsgBox::Show("DungeonsScene_15", taken);
}

void adcbuff_3_4::BeforeHurt(Card* card, HurtActive active, int& damage) {
    if (active == HurtActive::Active && card && card->cardType == CardType::魔物 && card->cardData &&
        card->cardData->elite)
        damage += val;
}

void adcbuff_3_5::AftHurt(Card* card, HurtActive active) {
    if (active != HurtActive::Active || !card || card->cardType != CardType::魔物) return;
    // For val 0.03 the threshold is 300, so draws from 1 to 300 kill; against an elite it is
    // halved to 150. Hits that are not Active never reach the draw.
    double p = val;
    if (card->cardData && card->cardData->elite) p *= _eliteRatio;
    const int r = G::Ram(1, 10000);
    // The chance in ten-thousandths as written: 0.03f is a hair below 0.03.
    if (std::lround(p * 10000) >= r) {
        card->hp = 0;
        card->AddCardVfx(CRIT_VFX);
    }
}

// Each call overwrites the previous kind, so one kind at a time is forbidden by this rune. The
// kinds come from its own list, not from RamKind.
void adcbuff_3_6::BeforeRoundInc() {
    if (!BattleRoot::inst) return;
    const int pick = G::Ram(0, static_cast<int>(_ramList.size()));
    BattleRoot::inst->buffMgr.forbid = _ramList[static_cast<size_t>(pick)];
}

// With val 3, a hit of 5 becomes 2 and a hit of 2 becomes 0; a hit already at 0 or below is left
// alone.
void adcbuff_3_7::BeforeHurtPlayer(Card* card, int& damage) {
    // A larger reduction than the hit stops at 0: it never heals.
    if (Aims(card) && damage > 0) damage = std::max(0, damage - val);
}
