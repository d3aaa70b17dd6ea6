/*
 * Gives the passive skills their effects by subscribing to battle events. Constructors join events
 * of the battle controller, the player or the board's cards, so those must exist before a skill is
 * made; the handlers then change the fighter's resource (crystal), jumps, hit points or equipment
 * bonuses. Init, where a skill has one, raises a maximum and refills it. Handlers that change the
 * crystal pass it through ClampCrystal afterwards, and several skills read talents that belong to
 * another skill.
 */
#include "content/skills/PassiveSkills.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

#include "battle/card/Card.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/player/Player.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Camera.h"
#include "platform/engine/geometry/RectUtility.h"
#include "platform/engine/geometry/Screen.h"
#include "platform/engine/ui/Text.h"

namespace Skills {

namespace {

constexpr const char* RESOURCE_GAIN = "Prefabs/obj_moli";
constexpr const char* RESOURCE_GAIN_TEXT = "txt_ml";
constexpr float EFFECT_Z = -240;
// The passive labels' drain colours.
constexpr const char* DRAIN_LABEL = "被动<color=#3899FF> (-{0})</color>";
constexpr const char* CURSE_LABEL = "被动<color=#CD0001> (-{0})</color>";
// A label refreshes once the set-up that made the skill has finished.
constexpr float LABEL_DELAY = 0.01f;

// The format must contain {0}: without it find gives npos and replace throws. A value of 3 turns
// (-{0}) into (-3).
std::string Label(const std::string& format, int value) {
    std::string out = format;
    out.replace(out.find("{0}"), 3, std::to_string(value));
    return out;
}

// Joins the same event of each of the five board cards.
template <class... A>
void JoinCards(Subscriptions& subs, engine::Event<A...> Card::*event,
               std::type_identity_t<std::function<void(A...)>> handler) {
    // The handler's type is kept out of template deduction, so the arguments come from the event
    // alone and callers can pass a plain lambda.
    if (BattleRoot* r = Root())
        for (const auto& h : r->cards) subs.Join(h.Get(), event, handler);
}

}  // namespace

// --- skill003 ---

skill003::skill003() {
    JoinCards(
        _subs, &Card::onCardHitted,
        [this](Card* card, CardType ct, bool dodge, bool palsy) { OnCardUsed(card, ct, dodge, palsy); });
}

// Rewards a killed monster. ct tells what the card was when hit, while cardType must already be
// Used; both are needed to tell a kill from a hit that the monster survived. Cards with a box type
// give nothing.
void skill003::OnCardUsed(Card* card, CardType ct, bool, bool) {
    BattleRoot* r = Root();
    Player* p = Fighter();
    if (!r || !p || !card || ct != CardType::魔物 || card->cardType != CardType::Used || card->boxType != BoxType::None)
        return;
    engine::SceneObject* gain = engine::Templates::Instantiate(RESOURCE_GAIN, r->Owner());
    if (gain) {
        Vec3 at = InRoot(*r, card->Owner());
        gain->SetLocalPosition({at.x, at.y + 130, EFFECT_Z});
    }
    // The parts add up: a frozen elite brings the base, the elite talent, the frozen bonus and the
    // frozen talent together.
    int amount = _killAdd;
    if (HasTalent("skill003_1")) amount += _skill003_1Add;
    if (card->cardData && card->cardData->elite && HasTalent("skill003_2")) amount += _skill003_2Add;
    if (card->states.contains(CardState::Frozen)) {
        amount += _frozenAddit;
        if (HasTalent("skill003_3")) amount += _skill003_3Add;
    }
    // Shows the full amount, even when the clamp below lets the fighter keep less. A missing gain
    // object costs only the display, not the resource.
    if (engine::SceneObject* t = gain ? gain->Find(RESOURCE_GAIN_TEXT) : nullptr)
        if (auto* text = t->GetComponent<engine::Text>()) text->text = std::to_string(amount);
    p->crystal(p->crystal() + amount);
    ClampCrystal(*p);
    BattleGUIHelper::RefreshPlayerUI(r, false);
}

// --- skill004 ---

skill004::skill004() {
    BattleRoot* r = Root();
    if (!r) return;
    _subs.Join(r, &BattleRoot::onRoundInc, [this] { OnRoundInc(); });
    // The drain grows with the number of active uses, so the label is renewed after each one.
    _subs.Join(r, r->skillBinder.onActiveUsed, [this] { RefreshDesc(); });
    _subs.After(LABEL_DELAY, [this] { RefreshDesc(); });
}

void skill004::Init() {
    Player* p = Fighter();
    // The initBySkills test keeps a fighter whose skill bonuses are already in from getting a
    // higher maximum again.
    if (!p || !HasTalent("skill004_2") || p->initBySkills) return;
    p->crystalTotal += _skill004_2Add;
    p->InitCrystal();
}

// The drain per round is multiplied by the active uses plus one: with 2 per round and two uses it
// is 2 * (2 + 1) = 6.
int skill004::Drain() const {
    BattleRoot* r = Root();
    int per = _reduceRound + (HasTalent("skill004_1") ? _skill004_1Add : 0);
    return per * ((r ? r->skillBinder.activeTimes : 0) + 1);
}

void skill004::RefreshDesc() {
    if (BattleRoot* r = Root()) SetPassiveLabel(*r, this, Label(DRAIN_LABEL, Drain()));
}

void skill004::OnRoundInc() {
    BattleRoot* r = Root();
    Player* p = Fighter();
    if (!r || !p || !r->started) return;
    int gain = HasTalent("skill003_4") ? _skill003_4Add : 0;
    int drain = Drain();
    // The bar flashes only on a net loss; gain and drain are then booked as one change, so the
    // clamp sees only the result.
    if (gain < drain) FlashCrystalBar(*r);
    p->crystal(p->crystal() + gain - drain);
    ClampCrystal(*p);
}

void skill004::Clear() {
    // Brings the drain back to a single share, which the label then shows.
    if (BattleRoot* r = Root()) r->skillBinder.activeTimes = 0;
    RefreshDesc();
}

// --- skill005 ---

skill005::skill005() {
    if (BattleRoot* r = Root())
        _subs.Join(r->player, &Player::onWeapon, [this](Card* card, Player* player) { OnWeapon(card, player); });
}

// The bonus is set, not added, so equipping staffs in a row does not pile it up, and any other
// weapon removes it.
void skill005::OnWeapon(Card* card, Player* player) {
    if (!card || !player) return;
    if (ItemKind(card->cardId) == MiniCardType::法杖)
        player->atkRoundOverflow = _addDur + (HasTalent("skill005_1") ? _skill005_1Add : 0);
    else
        player->atkRoundOverflow = 0;
}

// --- skill006 ---

skill006::skill006() {
    if (BattleRoot* r = Root()) _subs.Join(r, &BattleRoot::onRoundInc, [this] { OnRoundInc(); });
    JoinCards(
        _subs, &Card::beforeHitted, [this](Card* card, HurtActive active, bool& dodge, bool& safeHit, bool palsy) {
            OnCardUsed(card, active, dodge, safeHit, palsy);
        });
}

// Both the trigger count and the chance built up by failures last for one round only.
void skill006::OnRoundInc() {
    _overlapAdd = 0;
    _times = 0;
}

// May cancel a monster's hit in exchange for crystal. It answers through the safeHit reference,
// which the code raising the event reads back.
void skill006::OnCardUsed(Card* card, HurtActive active, bool&, bool& safeHit, bool palsy) {
    BattleRoot* r = Root();
    Player* p = Fighter();
    if (!r || !p || !card || palsy || active != HurtActive::Active || !card->IsMon(true)) return;
    int maxTimes = _roundMaxTimes + (HasTalent("skill006_2") ? _skill006_2AddTimes : 0);
    // Any crystal above 0 is enough, even less than the cost; the clamp after payment deals with
    // the shortfall.
    if (_times >= maxTimes || p->crystal() <= 0) return;
    // With talent skill006_4 each failure raises the next chance: a base of 0.2 and a step of 0.1
    // would give 0.2, then 0.3, then 0.4, and a success starts again from 0.2.
    double chance = (HasTalent("skill006_1") ? Decimal(_skill006_1AddProb) : 0) + Decimal(_prob) + Decimal(_overlapAdd);
    if (!Chance(chance)) {
        if (HasTalent("skill006_4")) _overlapAdd += _skill006_4Overlap;
        return;
    }
    _overlapAdd = 0;
    _times += 1;
    safeHit = true;
    BattleGUIHelper::CreateHitNum(r, card, BattleGUIHelper::MONSTER, 0.f);
    int cost = _costOnce;
    if (HasTalent("skill006_3") && Chance(Decimal(_skill006_3Prob))) cost = 0;
    // In a challenge the stash is asked whether this use is free. The question comes only after
    // the skill has triggered, so failed rolls do not reach it.
    bool saved = r->type() == BattleType::Challenge && LocalData::stash && LocalData::stash->RuneSaveSkillCost();
    if (!saved) {
        p->crystal(p->crystal() - cost);
        ClampCrystal(*p);
    }
    if (engine::SceneObject* bar = r->Owner()->Find(CRYSTAL_BAR))
        if (engine::SceneObject* hit = bar->Find(CRYSTAL_BAR_HIT)) hit->SetActive(true);
    FlashCrystalBar(*r);
    if (engine::SceneObject* fx = MakeEffect(VFX_PATH, card->Owner()->Parent())) card->AddCardVfx(fx, false);
    engine::Log::Info("skill 006 触发");
}

// --- skill007 ---

skill007::skill007() {
    if (BattleRoot* r = Root()) _subs.Join(r, &BattleRoot::onRoundInc, [this] { OnRoundInc(); });
    JoinCards(
        _subs, &Card::onActiveUsed,
        [this](Card* card, CardType ct, bool dodge, bool palsy) { OnCardUsed(card, ct, dodge, palsy); });
}

void skill007::Init() {
    Player* p = Fighter();
    if (!p) return;
    // The maximum is raised first, so the fighter starts with the new jumps filled.
    p->maxJumpTimes += _add + (HasTalent("skill007_1") ? _skill007_1Add : 0);
    p->jumpTimes = p->maxJumpTimes;
}

void skill007::OnRoundInc() {
    Player* p = Fighter();
    if (p && HasTalent("skill007_2")) p->jumpTimes = std::min(p->jumpTimes + _skill007_2Add, p->maxJumpTimes);
}

void skill007::OnCardUsed(Card* card, CardType ct, bool dodge, bool) {
    BattleRoot* r = Root();
    Player* p = Fighter();
    // A dodged card gives no jumps; the last argument, palsy, is not looked at.
    if (!r || !p || !card || dodge) return;
    bool applied = false;
    if (ct == CardType::武器 && HasTalent("skill007_3")) {
        p->jumpTimes += _skill007_3Add;
        applied = true;
    }
    const CardData* d = card->cardData.get();
    // Tested apart from the weapon case, so a weapon that also heals earns both gains.
    if (d && (d->heal.x > 0 || d->healP.x > 0) && HasTalent("skill007_4")) {
        p->jumpTimes += _skill007_4Add;
        applied = true;
    }
    if (!applied) return;
    // Capped once after both gains. With 4 of 5 jumps left, gains of 1 and 1 end at 5.
    p->jumpTimes = std::min(p->jumpTimes, p->maxJumpTimes);
    BattleGUIHelper::RefreshJumpBarUI(r, false);
}

// --- skill008 ---

skill008::skill008() {
    if (BattleRoot* r = Root()) _subs.Join(r, &BattleRoot::onRoundInc, [this] { OnRoundInc(); });
    JoinCards(
        _subs, &Card::onActiveUsed,
        [this](Card* card, CardType ct, bool dodge, bool palsy) { OnCardUsed(card, ct, dodge, palsy); });
}

void skill008::Init() {
    Player* p = Fighter();
    if (!p || !HasTalent("skill008_2") || p->initBySkills) return;
    p->crystalTotal += _skill008_2Times;
    p->InitCrystal();
}

void skill008::OnRoundInc() {
    BattleRoot* r = Root();
    Player* p = Fighter();
    if (!r || !p || !r->started) return;
    double chance = Decimal(_roundProb);
    if (HasTalent("skill008_1")) chance += Decimal(_skill008_1Prob);
    if (HasTalent("skill008_3")) chance -= Decimal(_skill008_3RoundProb);
    // Talent skill008_3 lowers this chance and could push it below zero, hence the floor.
    if (!Chance(std::max(chance, 0.0))) return;
    FlashCrystalBar(*r);
    engine::Log::Info("skill 008 触发");
    p->crystal(p->crystal() + _roundAdd);
    engine::Log::Info("008回合增加触发增加技能消耗资源：" + std::to_string(_roundAdd));
    ClampCrystal(*p);
    if (RootPreset* preset = r->preset.Get()) preset->ResetCrystal(p->crystal(), p->crystalTotal);
    PlayEffect();
}

// The effect is decoration: if the context, canvas or anchor is missing, it is left out and the
// gain stays.
void skill008::PlayEffect() {
    GameContext* ctx = GameContext::inst;
    engine::SceneObject* canvas = ctx ? ctx->canvasBig.Get() : nullptr;
    if (engine::SceneObject* anchor = canvas ? canvas->Find(TIPS_ANCHOR) : nullptr) MakeEffect(VFX_PATH, anchor);
}

void skill008::OnCardUsed(Card* card, CardType ct, bool dodge, bool palsy) {
    Player* p = Fighter();
    if (!p || !card || dodge || palsy) return;
    if (ct == CardType::盾牌) {
        if (!Chance(Decimal(_shieldProb))) return;
        p->crystal(p->crystal() + _shieldAdd);
        engine::Log::Info("008触发护盾增加技能消耗资源：" + std::to_string(_shieldAdd));
        // The second number is drawn whether or not the talent is held.
        int roll = G::Ram(1, 10000);
        // The roll starts at 1, so a probability of zero can never pass this comparison.
        if (HasTalent("skill008_3") && Per10000(Decimal(_skill008_3Prob)) >= roll)
            p->crystal(p->crystal() + _skill008_3ShieldAdd);
        PlayEffect();
        // Clamps and refreshes once, after both possible shield gains are in.
        Changed();
    } else if (ct == CardType::魔物) {
        // Unlike the shield, a monster gives nothing once the crystal is used up.
        if (!card->IsMon(false) || p->crystal() <= 0) return;
        double chance = Decimal(_monsterProb) + (HasTalent("skill008_4") ? Decimal(_skill008_4Prob) : 0);
        if (!Chance(chance)) return;
        p->crystal(p->crystal() + _monsterAdd);
        engine::Log::Info("008触发魔物增加技能消耗资源：" + std::to_string(_monsterAdd));
        Changed();
    }
}

// Common end of both card gains: the crystal may be over its limit on entry and is clamped before
// the display is refreshed.
void skill008::Changed() {
    BattleRoot* r = Root();
    Player* p = Fighter();
    if (!r || !p) return;
    FlashCrystalBar(*r);
    engine::Log::Info("skill 008 触发");
    ClampCrystal(*p);
    BattleGUIHelper::RefreshPlayerUI(r, false);
}

// --- skill009 ---

skill009::skill009() {
    BattleRoot* r = Root();
    if (!r) return;
    _subs.Join(r, &BattleRoot::beforeRoundInc, [this] { OnRoundInc(); });
    // Damage and growth happen in beforeRoundInc, so the label renewed here shows what the next
    // round will cost.
    _subs.Join(r, &BattleRoot::onRoundInc, [this] { RefreshDesc(); });
    _subs.After(LABEL_DELAY, [this] { RefreshDesc(); });
}

void skill009::Init() {
    Player* p = Fighter();
    if (!p || !HasTalent("skill009_2") || p->initBySkills) return;
    p->hpTotal += _skill009_2Add;
    p->hp = p->hpTotal;
}

void skill009::RefreshDesc() {
    if (BattleRoot* r = Root()) SetPassiveLabel(*r, this, Label(CURSE_LABEL, _val));
}

// Hurts the fighter once per round while live monsters remain; talent skill010_2 prevents this,
// and the growth too, as long as a shield is held.
void skill009::OnRoundInc() {
    BattleRoot* r = Root();
    Player* p = Fighter();
    if (!r || !p || !r->started || LiveMonsters(*r).empty()) return;
    if (HasTalent("skill010_2") && p->shieldId != 0) return;
    p->RealDamage(_val);
    BattleGUIHelper::RefreshPlayerUI(r, false);
    // Growth follows the damage: with a curse of 2 and a step of 1, this round takes 2 and the
    // next takes 3.
    if (Chance(Decimal(_seriousProb))) _val += _serious;
    r->PushWaitGUI(GUIType::HurtFull);
    // Set after the roll, so the very first roll uses the starting value of _seriousProb and later
    // ones use _prob with the talent.
    _seriousProb = _prob + (HasTalent("skill009_1") ? _skill009_1Prob : 0);
}

void skill009::Apply(const std::vector<int>& vals) {
    // An empty list leaves the current curse as it is.
    if (!vals.empty()) _val = vals.front();
}

void skill009::Clear() {
    _val = _originVal;
    RefreshDesc();
}

// --- skill010 ---

skill010::skill010() {
    if (BattleRoot* r = Root())
        _subs.Join(r->player, &Player::onShield, [this](Card* card, Player* player) { OnShield(card, player); });
}

void skill010::OnShield(Card*, Player* player) {
    if (!player) return;
    // These bonuses add up with each shield taken, unlike the weapon bonus of skill005, which is
    // set.
    player->defAddOverflow += _add;
    if (HasTalent("skill010_1")) player->defRoundOverflow += _skill010_1Add;
}

// --- skill032 ---

skill032::skill032() {
    BattleRoot* r = Root();
    if (!r) return;
    _subs.Join(r, &BattleRoot::onRoundInc, [this] { used = false; });
    _subs.Join(r, &BattleRoot::onUseCard, [this](Card* card) { OnUseCard(card); });
}

void skill032::OnUseCard(Card* card) {
    if (used || !card || card->cardType != CardType::魔物) return;
    int roll = G::Ram(0, 100);
    // The roll is 0 to 99 and 0 to 9 pass, so one in ten. A failed roll leaves used false, so the
    // next monster card in the round gets its own try.
    if (roll > 9) return;
    // Set before the routine starts, so another card used meanwhile cannot start a second one in
    // the same round.
    used = true;
    if (BattleRoot* r = Root()) r->StartRoutine(OnSkill(Self<skill032>()));
}

// Draws random screen points, marks them, waits, then hits the monsters lying under them. Input
// stays locked until the routine ends.
engine::Routine skill032::OnSkill(std::shared_ptr<skill032> self) {
    BattleRoot* r = Root();
    if (!r) co_return;
    auto lock = r->guiBlock.Lock();
    int count = G::Ram(self->_minHitTimes, self->_maxHitTimes + 1);
    // Kept in screen coordinates: the markers and the later hit test both start from the same
    // points and the same camera.
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        int x = G::Ram(0, engine::Screen::Width());
        int y = G::Ram(0, engine::Screen::Height());
        points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }

    GameContext* ctx = GameContext::inst;
    engine::SceneObject* camObj = ctx ? ctx->lowCamera.Get() : nullptr;
    const engine::Camera* cam = camObj ? camObj->GetComponent<engine::Camera>() : nullptr;
    const engine::UiRect* rootRect = r->Owner()->GetComponent<engine::UiRect>();

    // The markers go with the routine, also when it is stopped half-way.
    struct Markers {
        std::vector<engine::ObjectRef> objs;
        ~Markers() {
            for (const auto& o : objs) engine::Scene::Destroy(o.Get());
        }
    } markers;
    RootPreset* preset = r->preset.Get();
    for (const Vec2& pt : points) {
        engine::SceneObject* m = preset ? preset->buffTemplate.Instantiate(r->Owner()) : nullptr;
        // A point whose marker could not be made still counts in the hit test.
        if (!m) continue;
        Vec2 local{};
        if (rootRect) {
            engine::RectUtility::ScreenPointToLocalPointInRectangle(rootRect, pt, cam, local);
        } else {
            Vec3 w = engine::RectUtility::ScreenToWorld(pt, cam);
            Vec3 l = engine::RectUtility::WorldToLocal(r->Owner(), w);
            local = {l.x, l.y};
        }
        m->SetLocalPosition({local.x, local.y, 0});
        // A marker shows where the shells fall; it takes no taps.
        m->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        markers.objs.emplace_back(m);
    }

    co_await engine::WaitSeconds{AIM_SECONDS};
    // The cards are read after the aiming time, so the hits go to the monsters standing there now.
    for (const auto& h : r->cards) {
        Card* c = h.Get();
        if (!c || !c->IsMon(true)) continue;
        const engine::UiRect* rect = c->Owner()->GetComponent<engine::UiRect>();
        if (!rect) continue;
        // Each point is tested on its own: two points inside one card deal two hits, and where
        // cards overlap one point can hit both.
        for (const Vec2& pt : points)
            if (engine::RectUtility::RectangleContainsScreenPoint(rect, pt, cam))
                c->FullHitFlow(HurtActive::Effect, HIT_FACTOR, true);
    }
    co_await engine::WaitSeconds{AFTER_SECONDS};
}

// --- skill033 ---

skill033::skill033() {
    if (BattleRoot* r = Root()) {
        r->additEvaluateRatio.push_back(RATIO);
        // Remembers that the list holds an entry of this skill, so Dispose removes one at most,
        // even if it is called twice.
        _added = true;
    }
}

void skill033::Dispose() {
    BattleRoot* r = Root();
    if (!_added || !r) return;
    _added = false;
    auto& list = r->additEvaluateRatio;
    auto it = std::find(list.rbegin(), list.rend(), RATIO);
    // A reverse iterator's base lies one past its element, so it is moved on first. In {a, RATIO,
    // b} the match is at index 1, its base at 2, and the base of the next at 1, which is erased.
    if (it != list.rend()) list.erase(std::next(it).base());
}

}  // namespace Skills
