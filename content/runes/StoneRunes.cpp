/*
 * Turns a stone's level into its value and applies that value. Stones 1 to 4 and 7 write to the
 * fighter record inside the saved challenge, not to the live Player. Stones 10 and 11 draw a
 * monster kind, show it as an icon and change the damage of hits involving that kind. Stones 12
 * and 13 queue a card replacement in the saved battle when their countdown has run out.
 * SavedBattle and SavedFighter return null without a stored challenge, and the effects that depend
 * on them then do nothing.
 */
#include "content/runes/StoneRunes.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/buffs/BuffIcon.h"
#include "battle/card/Card.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "content/runes/RuneSupport.h"
#include "foundation/helpers/G.h"
#include "foundation/meta/RuneStone.h"
#include "foundation/meta/StoneBonus.h"
#include "foundation/notices/TextFormat.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/resources/Resources.h"

namespace {

// A picture by resources path; one no asset holds keeps its name, so the
// screen still tells which one is meant.
std::shared_ptr<engine::Sprite> Picture(const std::string& path) {
    if (auto s = engine::Resources::Load<engine::Sprite>(path)) return s;
    auto s = std::make_shared<engine::Sprite>();
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name.
    s->name = path.substr(path.find_last_of('/') + 1);
    s->path = path;
    return s;
}

// Moves a maximum by d; a lower maximum clamps the current value to it.
void Grow(int& total, int& current, int d) {
    // A raise leaves the current value alone: 20 of 30 with d = 5 becomes 20 of 35. A cut pulls it
    // down if needed: 28 of 30 with d = -5 becomes 25 of 25.
    total += d;
    // std::clamp needs its upper bound not to be below its lower one, hence the max with 0.
    if (d < 0) current = std::clamp(current, 0, std::max(0, total));
}

}  // namespace

// ---------------------------------------------------------------- StoneRune

std::string StoneRune::GetName() { return TextFormat::Format(RuneSupport::Name(ClassName()), {lv + 1}); }

// A level of -1 keeps the present level, so GenrVals(-1) just derives the value again.
void StoneRune::SetLevel(int level) {
    if (level != -1) lv = level;
}

// Gives the position in a stone's value table, which therefore needs MAX_LV + 1 entries. A level
// out of range is logged and bent to the nearest end; lv itself is not corrected.
size_t StoneRune::Index() const {
    if (lv < 0 || lv > RuneStone::MAX_LV) {
        engine::Log::Error("rune " + ClassName() + ": level " + std::to_string(lv) + " lies outside 0.." +
                           std::to_string(RuneStone::MAX_LV) + "; the nearest level's value is used");
        return lv < 0 ? 0 : static_cast<size_t>(RuneStone::MAX_LV);
    }
    return static_cast<size_t>(lv);
}

// The pointer is borrowed from the stash and must not be kept beyond the stash's life; the callers
// here fetch it anew each time.
BattleData* StoneRune::SavedBattle() {
    const auto& stash = LocalData::stash;
    return stash && stash->challengeData ? stash->challengeData->battle.get() : nullptr;
}

PlayerRecord* StoneRune::SavedFighter() {
    BattleData* battle = SavedBattle();
    return battle ? battle->player.get() : nullptr;
}

// ---------------------------------------------------------------- ValueStone

template <class V>
void ValueStone<V>::GenrVals(int level) {
    // The level must be set first, because Index reads it.
    SetLevel(level);
    val = _vals[Index()];
}

template <class V>
std::string ValueStone<V>::GetDesc() {
    if constexpr (std::is_same_v<V, float>)
        return TextFormat::Format(RuneSupport::Desc(ClassName()), {RuneSupport::Percent(val)});
    else
        return TextFormat::Format(RuneSupport::Desc(ClassName()), {val});
}

// The value table is not stored; it comes from the constructor.
template <class V>
void ValueStone<V>::Store(RuneFields& v) {
    v("lv", lv);
    v("val", val);
}

template class ValueStone<int>;
template class ValueStone<float>;

// ---------------------------------------------------------------- the saved fighter's bonuses

void tzbuff_1::OnInit() {
    if (PlayerRecord* f = SavedFighter()) f->atk += val;
}

void tzbuff_1::OnDispose() {
    // Takes away the current val, so this balances OnInit only while val is still the amount that
    // was added.
    if (PlayerRecord* f = SavedFighter()) f->atk -= val;
}

void tzbuff_2::OnInit() {
    if (PlayerRecord* f = SavedFighter()) f->def += val;
}

void tzbuff_2::OnDispose() {
    if (PlayerRecord* f = SavedFighter()) f->def -= val;
}

void tzbuff_3::OnInit() {
    if (PlayerRecord* f = SavedFighter()) Grow(f->hpTotal, f->hp, val);
}

void tzbuff_3::OnDispose() {
    if (PlayerRecord* f = SavedFighter()) Grow(f->hpTotal, f->hp, -val);
}

// Applies just the difference. At 30 of 30, going from 5 to 10 gives 30 of 35; removing 5 and then
// adding 10 would clamp the current value on the way and end at 25 of 35.
void tzbuff_3::OnUpgrade(int level) {
    // Must be read before GenrVals overwrites val.
    const int old = val;
    GenrVals(level);
    if (PlayerRecord* f = SavedFighter()) Grow(f->hpTotal, f->hp, val - old);
}

void tzbuff_4::OnInit() {
    if (PlayerRecord* f = SavedFighter()) f->crit += val;
}

void tzbuff_4::OnDispose() {
    if (PlayerRecord* f = SavedFighter()) f->crit -= val;
}

void tzbuff_7::OnInit() {
    if (PlayerRecord* f = SavedFighter()) Grow(f->maxJumpTimes, f->jumpTimes, val);
}

void tzbuff_7::OnDispose() {
    if (PlayerRecord* f = SavedFighter()) Grow(f->maxJumpTimes, f->jumpTimes, -val);
}

// Stamina follows the same rule: moving the maximum by the difference avoids a needless clamp of
// the current value.
void tzbuff_7::OnUpgrade(int level) {
    const int old = val;
    GenrVals(level);
    if (PlayerRecord* f = SavedFighter()) Grow(f->maxJumpTimes, f->jumpTimes, val - old);
}

// ---------------------------------------------------------------- the stones the code reads itself

namespace {
// A stone's values from the shared table, as the float its rune keeps.
std::array<float, 5> ValuesOf(int cid) {
    // The result of Of is dereferenced directly, so cid must be an id that StoneBonus has values
    // for.
    const StoneBonus::Values& v = *StoneBonus::Of(cid);
    std::array<float, 5> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(v[i]);
    return out;
}
}  // namespace

// These five take their values from StoneBonus, so the text of the rune and the code that reads
// the table use the same numbers.
tzbuff_5::tzbuff_5() : ValueStone(ValuesOf(StoneBonus::BOX_DEBRIS)) {}
tzbuff_6::tzbuff_6() : ValueStone(ValuesOf(StoneBonus::POWER)) {}
tzbuff_8::tzbuff_8() : ValueStone(ValuesOf(StoneBonus::FREE_SKILL)) {}
tzbuff_9::tzbuff_9() : ValueStone(ValuesOf(StoneBonus::LONG_VIOLENCE)) {}
tzbuff_14::tzbuff_14() : ValueStone(ValuesOf(StoneBonus::KILL_FEVER)) {}

// ---------------------------------------------------------------- stones 10 and 11

KindStone::KindStone(std::string markId, std::string picture)
    : ValueStone({1, 2, 3, 4, 5}), _markId(std::move(markId)), _picture(std::move(picture)) {}

KindStone::~KindStone() {
    // The icon may outlive the rune on the panel; it must not keep the record's address.
    if (BuffIcon* icon = _icon.Get()) icon->ForgetBuff();
}

void KindStone::Store(RuneFields& v) {
    ValueStone::Store(v);
    v("mtVal", mtVal);
}

// The icon is rebuilt even when the kind stays, because the old one may be gone from the panel.
void KindStone::OnBattleStart() {
    // A kind drawn in an earlier battle stays.
    if (mtVal == 0) mtVal = RuneSupport::RamKind();
    CreateIcon();
}

// Draws without excluding the present kind, so the same one may come up again.
void KindStone::OnRoundInc() {
    mtVal = RuneSupport::RamKind();
    CreateIcon();
}

bool KindStone::Aims(const Card* card) const { return mtVal != 0 && card && static_cast<int>(card->mt) == mtVal; }

BuffIcon* KindStone::Icon() const { return _icon.Get(); }

// Replaces the icon and the record behind it. The icon holds only the raw address of _mark, so the
// old icon must forget it before _mark is released. If the panel gives no icon, the stone is left
// without icon or mark, but its kind still works in the damage hooks.
void KindStone::CreateIcon() {
    // The panel's clearing at the end of a battle may have taken the old icon already.
    if (BuffIcon* old = _icon.Get()) {
        old->ForgetBuff();
        engine::Scene::Destroy(old->Owner());
    }
    _icon.Reset();
    _mark.reset();

    BuffIcon* icon = BuffIcon::NewOnPanel("rune " + ClassName());
    if (!icon) return;
    _icon = icon;

    std::shared_ptr<Buffs::RuneMark> logic;
    // Any id other than "buff30001" gets the second mark class.
    if (_markId == "buff30001")
        logic = std::make_shared<Buffs::buff30001>();
    else
        logic = std::make_shared<Buffs::buff30002>();
    logic->mtVal = mtVal;
    logic->val = val;
    // The stone owns this record and has to keep it alive while the icon points at it.
    _mark = std::make_shared<Buffs::Buff>();
    _mark->id = _markId;
    _mark->logic = logic;

    icon->SetId(_markId, -1, _mark.get());
    icon->SetRound(-1);
    // The kind number is appended to the picture prefix, so kind 3 loads the path ending in 3.
    if (engine::Image* img = icon->img.Get()) img->sprite = Picture(_picture + std::to_string(mtVal));
}

// Adds val to the player's active hits on monsters of the drawn kind; other hits pass unchanged.
void tzbuff_10::BeforeHurt(Card* card, HurtActive active, int& damage) {
    if (active == HurtActive::Active && card && card->cardType == CardType::魔物 && Aims(card)) damage += val;
}

void tzbuff_11::BeforeHurtPlayer(Card* card, int& damage) {
    // A larger reduction than the hit stops at 0: it never heals.
    if (Aims(card) && damage > 0) damage = std::max(0, damage - val);
}

// ---------------------------------------------------------------- stones 12 and 13

void SupplyStone::GenrVals(int level) { SetLevel(level); }

std::string SupplyStone::GetDesc() {
    // The number shown is the same table entry that OnRoundInc loads into the countdown.
    return TextFormat::Format(RuneSupport::Desc(ClassName()), {_vals[Index()]});
}

void SupplyStone::Store(RuneFields& v) {
    v("lv", lv);
    v("cd", cd);
}

// Counts down, then tries to queue one supply card. With a countdown of 3, three calls bring it to
// 0 and the fourth makes the attempt. An attempt that finds no place or no need leaves cd at 0, so
// the next round tries again.
void SupplyStone::OnRoundInc() {
    if (cd > 0) {
        cd -= 1;
        return;
    }
    BattleData* battle = SavedBattle();
    BattleRoot* root = BattleRoot::inst;
    if (!battle || !root) return;

    // Slots a pending replacement takes are not free, and one pending supply is enough.
    std::vector<int> used;
    bool supplied = false;
    for (const auto& rep : battle->replaces) {
        if (!rep) continue;
        used.push_back(rep->idx);
        // One pending replacement of the supplied type is enough to set this, whichever slot it is
        // for.
        supplied = supplied || rep->type == _supply;
    }
    std::vector<int> candidates;
    for (size_t i = 0; i < battle->cards.size(); ++i) {
        const CardDataPtr& card = battle->cards[i];
        if (!card) continue;
        const int idx = static_cast<int>(i);
        // A card of the supplied type already on the board blocks the supply; otherwise monster
        // slots without a pending replacement are the candidates.
        if (card->type == _supply)
            supplied = true;
        else if (card->type == CardType::魔物 && std::find(used.begin(), used.end(), idx) == used.end())
            candidates.push_back(idx);
    }
    const Player* player = root->player.get();
    // The fighter counts as equipped when the id for the supplied type is not 0; a missing player
    // counts as unequipped.
    const bool holds = player && (_supply == CardType::盾牌 ? player->shieldId : player->weaponId) != 0;
    if (candidates.empty() || holds || supplied) return;

    const int at = G::Ram(0, static_cast<int>(candidates.size()));
    CardDataPtr card = root->RamChallengeCard(_supply);
    if (!card) {
        // An empty replacement would leave the slot without a card; try again next time.
        engine::Log::Error("rune " + ClassName() + ": the challenge pool gave no card to supply");
        return;
    }
    // The wait starts only once a card is in hand, so a failed draw costs no rounds.
    cd = _vals[Index()];
    auto rep = std::make_shared<BattleData::Replace>();
    rep->idx = candidates[static_cast<size_t>(at)];
    rep->type = _supply;
    rep->cardData = std::move(card);
    battle->replaces.push_back(std::move(rep));
    // Saved last, so that the stash already holds the queued replacement.
    LocalData::SaveStash();
}

// Drops pending replacements of the supplied type; cards already on the board stay.
void SupplyStone::OnDispose() {
    if (BattleData* battle = SavedBattle())
        std::erase_if(battle->replaces, [&](const auto& rep) { return rep && rep->type == _supply; });
}
