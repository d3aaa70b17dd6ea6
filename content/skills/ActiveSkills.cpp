/*
 * Runs four active skills as routines on the battle controller. Check says whether a use may
 * begin, OnUse starts the routine, and OnSkill takes the input lock and works through timed steps,
 * waiting on flags that effects and animations set. The two attack skills pick their targets
 * before their effect and deal damage or change the ice after it. Each routine holds a shared
 * pointer to its skill, so the skill outlives the waits.
 */
#include "content/skills/ActiveSkills.h"

#include <algorithm>
#include <array>
#include <utility>

#include "battle/card/Card.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/player/Player.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "content/skills/PickTap.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/timer/Timer.h"
#include "platform/tween/TweenAnim.h"
#include "platform/vscript/GraphEvents.h"

namespace Skills {

namespace {

constexpr const char* NO_TARGET_NOTICE = "BattleScene_8";
constexpr float EFFECT_Z = -240;

// Gives null for a slot outside the board as well as for an empty handle, so callers need a single
// test.
Card* SlotCard(BattleRoot& r, int slot) {
    return slot >= 0 && static_cast<size_t>(slot) < r.cards.size() ? r.cards[static_cast<size_t>(slot)].Get()
                                                                     : nullptr;
}

bool Frozen(const Card& c) { return c.states.contains(CardState::Frozen); }

}  // namespace

// --- skill001 ---

struct skill001::Barrage {
    // Timer and tween callbacks hold the barrage, and through this pointer the skill whose numbers
    // Drop reads.
    std::shared_ptr<skill001> skill;
    engine::Handle<BattleRoot> root;
    std::vector<int> hits;  // the slot of each drop
    // idx counts the drops started, dropCount those landed; the routine goes on once dropCount
    // reaches times.
    int idx = 0;
    int times = 0;
    int dropCount = 0;
    int additHurtMin = 0;
    int additHurtMax = 0;
    std::array<bool, BattleRoot::SLOTS> frozenes{};  // to freeze at the end
    // Matters only for a card whose Frozen state is still set at the end; ice that was merely
    // planned is undone in frozenes.
    std::array<bool, BattleRoot::SLOTS> brokenes{};  // ice that breaks
    std::vector<std::pair<int, int>> recordHit;      // (slot, summed damage), in order of the first hit
};

// A locked board refuses silently; only the lack of a live monster shows the notice.
bool skill001::Check() {
    BattleRoot* r = Root();
    if (!r || r->guiBlock) return false;
    if (!LiveMonsters(*r).empty()) return true;
    MsgBox::Show(NO_TARGET_NOTICE);
    return false;
}

void skill001::OnUse() {
    if (BattleRoot* r = Root()) r->StartRoutine(OnSkill(Self<skill001>()));
}

// Draws the slots, lets Drop play them and sum the damage per slot, then applies the sums and the
// ice. The conditions of Check are tested again because the lock is only taken here.
engine::Routine skill001::OnSkill(std::shared_ptr<skill001> self) {
    BattleRoot* r = Root();
    if (!r || r->guiBlock) co_return;
    auto lock = r->guiBlock.Lock();
    std::vector<Card*> targets = LiveMonsters(*r);
    if (targets.empty()) co_return;
    // Reported after the last early exit, so a use that finds no monster is not reported.
    r->skillBinder.OnActiveSkillUsed();

    auto b = std::make_shared<Barrage>();
    b->skill = self;
    b->root = r;
    b->additHurtMax = HasTalent("skill001_2") ? self->_skill001_2Add : 0;
    if (HasTalent("skill005_2")) {
        Player* p = r->player.get();
        if (p && p->weaponId != 0 && ItemKind(p->weaponId) == MiniCardType::法杖) b->additHurtMin = self->_skill005_2Add;
    }
    bool storm = HasTalent("skill001_5");
    int lo = self->_minHitTimes + (storm ? self->_skill001_5Min : 0);
    int hi = self->_maxHitTimes + (storm ? self->_skill001_5Max + 1 : 1);
    // G::Ram leaves out its upper bound, hence the + 1. Without talent skill001_5 the bounds are 3
    // and 4, so 3 drops; with it they are 3 - 2 = 1 and 3 + 2 + 1 = 6, so 1 to 5 drops.
    b->times = G::Ram(lo, hi);
    for (int i = 0; i < b->times; ++i) {
        int k = G::Ram(0, static_cast<int>(targets.size()));
        b->hits.push_back(targets[static_cast<size_t>(k)]->cardIdx);
    }

    // Must be cleared before the curtain starts; a true left from an earlier effect would end the
    // wait at once.
    r->graphSkillAnimEnd = false;
    r->ShowBlockBlack("技能001");
    // The waits are named: GCC 12 destroys a lambda made inside a co_await
    // expression twice.
    engine::WaitUntil curtainShown{[r] { return r->graphSkillAnimEnd; }};
    co_await curtainShown;

    if (b->times > 0) Drop(b);
    engine::WaitUntil allLanded{[b] { return b->dropCount >= b->times; }};
    co_await allLanded;

    // Drops of 2, 4 and 5 on one slot make a single hit of 11, with a single crit roll.
    for (const auto& [slot, damage] : b->recordHit) {
        Card* c = SlotCard(*r, slot);
        if (!c) continue;
        bool crit = false;
        if (HasTalent("skill001_1") && r->player) {
            // The talent adds 0.1 to the player's own crit: 0.2 gives about 3000, and a roll up to
            // that number is a crit.
            float chance = (r->player->GetCrit(AttrType::All) + self->_skill001_1Prob) * 10000.f;
            int roll = G::Ram(0, 10000);
            crit = chance >= static_cast<float>(roll);
        }
        c->FullHitFlow(damage, false, crit, true, true, HurtActive::Skill);
        c->AddCardVfx(crit ? "Material/vfx_crit" : "Material/vfx_ice", false, std::nullopt, false);
        // A card killed by the hit is taken off the freeze list; a survivor loses its old ice only
        // if a drop broke it.
        if (c->hp < 1)
            b->frozenes[static_cast<size_t>(slot)] = false;
        else if (Frozen(*c) && b->brokenes[static_cast<size_t>(slot)])
            c->RmState(CardState::Frozen);
    }
    // New ice is set after all hits, so a card hit late is not yet frozen by this same barrage.
    for (int slot = 0; slot < BattleRoot::SLOTS; ++slot)
        if (b->frozenes[static_cast<size_t>(slot)])
            if (Card* c = SlotCard(*r, slot)) c->AddState(CardState::Frozen);

    if (RootPreset* preset = r->preset.Get())
        if (engine::SceneObject* curtain = preset->blackDot.Get()) engine::TweenAnim::Restart(curtain, "out");
}

// Starts one drop and sets a timer for the next until idx reaches times. Ice and damage are only
// noted in the barrage here; OnSkill applies them after the last landing.
void skill001::Drop(std::shared_ptr<Barrage> b) {
    BattleRoot* r = b->root.Get();
    if (!r || b->idx >= b->times) return;
    const skill001& s = *b->skill;
    const int slot = b->hits[static_cast<size_t>(b->idx)];
    const size_t at = static_cast<size_t>(slot);
    Card* c = SlotCard(*r, slot);
    if (c) {
        // Ice counts whether the card already has it or an earlier drop planned it. Rolls of 0 to
        // 5000 out of 0 to 9999 break it, about one in two.
        if ((Frozen(*c) || b->frozenes[at]) && !HasTalent("skill001_3")) {
            int roll = G::Ram(0, 10000);
            if (roll <= 5000) {
                b->brokenes[at] = true;
                b->frozenes[at] = false;
            }
        }
        // The Frozen state stays set until the end, so old ice that broke cannot form again in
        // this barrage. Planned ice that has just broken can, even within the same drop.
        if (!Frozen(*c) && !b->frozenes[at] && HasTalent("skill001_4") && Chance(Decimal(s._skill001_4Prob))) {
            b->frozenes[at] = true;
            b->brokenes[at] = false;
        }
        // Gives 1 to 5 without talents. With both skill001_2 and the staff bonus the bounds are 2
        // + 1 and 5 + 5 + 1, so 3 to 10.
        int damage = G::Ram(b->additHurtMin + 1, b->additHurtMax + s._hurtMax + 1);
        auto rec = std::find_if(b->recordHit.begin(), b->recordHit.end(), [&](const auto& e) { return e.first == slot; });
        if (rec == b->recordHit.end())
            b->recordHit.emplace_back(slot, damage);
        else
            rec->second += damage;
    }

    // The drop lands when its effect's tween ends; a drop without an effect
    // (or one whose effect cannot end) lands at once, so the use always ends.
    engine::SceneObject* fx = c ? MakeEffect(VFX_PATH, r->Owner()) : nullptr;
    engine::TweenAnim* fall = fx ? fx->GetComponent<engine::TweenAnim>() : nullptr;
    if (fx) {
        Vec3 at3 = InRoot(*r, c->Owner());
        fx->SetLocalPosition({at3.x, at3.y, EFFECT_Z});
    }
    if (fall && fall->loops >= 0) {
        // Counts a drop once even if its tween completes again; a double count would let the
        // routine go on before other drops have landed.
        auto landed = std::make_shared<bool>(false);
        fall->onComplete.Add([b, landed] {
            if (std::exchange(*landed, true)) return;
            ++b->dropCount;
        });
        engine::SceneObject* img = fx->Find(VFX_HURT_CHILD);
        if (engine::TweenAnim* hurt = img ? img->GetComponent<engine::TweenAnim>() : nullptr) {
            engine::Handle<Card> card(c);
            hurt->onComplete.Add([card] {
                if (Card* live = card.Get()) live->PlayHurtEffect("hurt");
            });
        }
    } else {
        ++b->dropCount;
    }

    b->idx += 1;
    // The gap runs from the start of this drop, not from its landing, so several drops can be in
    // the air together.
    if (b->idx < b->times)
        engine::Timer::Start({.duration = s._dropTimeGap,
                              .onComplete = [b] { Drop(b); },
                              .owner = r->Owner(),
                              .pauseWhileHidden = true});
}

// --- skill002 ---

bool skill002::Check() {
    BattleRoot* r = Root();
    if (!r || r->guiBlock) return false;
    std::vector<Card*> live = LiveMonsters(*r);
    if (live.empty()) {
        MsgBox::Show(NO_TARGET_NOTICE);
        return false;
    }
    // Refuses without a notice while every live monster is in an animation.
    return std::any_of(live.begin(), live.end(), [](Card* c) { return !c->onAnim; });
}

void skill002::OnUse() {
    if (BattleRoot* r = Root()) r->StartRoutine(OnSkill(Self<skill002>()));
}

engine::Routine skill002::OnSkill(std::shared_ptr<skill002> self) {
    BattleRoot* r = Root();
    if (!r || r->guiBlock) co_return;
    auto lock = r->guiBlock.Lock();
    // Input is locked before this wait and the monsters are listed after it, since the board may
    // change while animations finish.
    co_await r->WaitAllCardAnimEnd();

    std::vector<Card*> live = LiveMonsters(*r);
    if (live.empty()) co_return;
    std::vector<Card*> targets;
    for (Card* c : live)
        if (!c->onAnim) targets.push_back(c);
    r->skillBinder.OnActiveSkillUsed();

    double additProb = HasTalent("skill002_1") ? Decimal(self->_skill002_1Prob) : 0;
    int add = 0;
    int addCrystal = HasTalent("skill002_3") ? self->_skill002_3Add : 0;
    std::vector<engine::Handle<Card>> hits;
    if (!targets.empty()) {
        // One target is certain. It leaves the list so that it is not rolled for a second time.
        int first = G::Ram(0, static_cast<int>(targets.size()));
        hits.emplace_back(targets[static_cast<size_t>(first)]);
        targets.erase(targets.begin() + first);
    }
    // The base 0.5 and the talent's 0.1 are added before scaling, so the chance becomes 0.6. Each
    // monster that resists adds addCrystal: two of them bring back 5 + 5 = 10.
    const int need = Per10000(Decimal(self->_frozenProb) + additProb);
    for (Card* c : targets) {
        int roll = G::Ram(0, 10000);
        if (need >= roll)
            hits.emplace_back(c);
        else
            add += addCrystal;
    }

    r->graphSkillAnimEnd = false;
    if (RootPreset* preset = r->preset.Get()) vscript::GraphEvents::Raise(preset->graphEffectGo.Get(), EVENT);
    engine::WaitUntil effectShown{[r] { return r->graphSkillAnimEnd; }};  // named, as in skill001
    co_await effectShown;

    if (Player* p = r->player.get()) {
        p->crystal(p->crystal() + add);
        engine::Log::Info("002触发增加技能消耗资源：" + std::to_string(add));
        ClampCrystal(*p);
    }
    BattleGUIHelper::RefreshPlayerUI(r, false);

    const bool needHurt = HasTalent("skill002_4");
    const int hurt = self->_skill002_4Hurt;
    // A card chosen before the effect may be gone after it, so each handle is checked.
    for (const auto& h : hits) {
        Card* c = h.Get();
        if (!c) continue;
        c->AddState(CardState::Frozen);
        if (!needHurt) continue;
        int roll = G::Ram(0, 10000);
        if (Per10000(Decimal(self->_skill002_4Prob)) >= roll) {
            c->FullHitFlow(hurt, false, false, true, true, HurtActive::Skill);
            c->AddCardVfx("Material/vfx_ice", false, std::nullopt, false);
        }
    }
}

// --- skill030 ---

bool skill030::Check() {
    BattleRoot* r = Root();
    if (!r || r->guiBlock) return false;
    return std::any_of(r->cards.begin(), r->cards.end(), [](const engine::Handle<Card>& h) {
        const Card* c = h.Get();
        return c && c->cardType != CardType::Used;
    });
}

void skill030::OnUse() {
    if (BattleRoot* r = Root()) r->StartRoutine(OnSkill(Self<skill030>()));
}

engine::Routine skill030::OnSkill(std::shared_ptr<skill030>) {
    BattleRoot* r = Root();
    if (!r) co_return;
    // Declared before pick and so destroyed after it: the pick marks are gone before input opens
    // again.
    auto lock = r->guiBlock.Lock();
    auto selected = std::make_shared<bool>(false);

    // Leaves the pick mode also when the routine is stopped half-way.
    struct PickMode {
        Subscriptions subs;
        std::vector<engine::Handle<Card>> shown;
        ~PickMode() {
            // Unsubscribing first keeps the clean-up below from reaching the tap handler.
            subs.Release();
            for (const auto& h : shown)
                if (Card* c = h.Get()) {
                    c->QuitWaitSelect();
                    PickTap::Disarm(*c);
                }
        }
    } pick;
    for (const auto& h : r->cards) {
        Card* c = h.Get();
        if (!c || c->cardType == CardType::Used) continue;
        c->EnterWaitSelect();
        PickTap::Arm(*c);
        pick.shown.emplace_back(c);
        pick.subs.Join(c, &Card::onSkillClick, [selected](Card* picked) {
            if (picked && picked->cardType != CardType::Used) *selected = true;
        });
    }
    engine::WaitUntil picked{[selected] { return *selected; }};  // named, as in skill001
    co_await picked;
}

// --- skill031 ---

namespace {

// A challenge deals the layer's cards by slot: the layer becomes the cards
// still unspent, so what was killed or used does not come back.
void KeepUnspentLayer(const std::vector<Card*>& live) {
    auto& stash = LocalData::stash;
    if (!stash || !stash->challengeData || !stash->challengeData->battle) return;
    BattleData& battle = *stash->challengeData->battle;
    // Rebuilt in board order. Temporary summons and cards without data are left out, so they are
    // not dealt again.
    battle.cards.clear();
    for (Card* c : live)
        if (c->cardData && c->cardData->summon != Summon::Tmp) battle.cards.push_back(c->cardData);
    battle.replaces.clear();
}

}  // namespace

skill031::skill031() {
    _subs.Join(Root(), &BattleRoot::onRoundInc, [this] { OnRoundInc(); });
}

bool skill031::Check() {
    BattleRoot* r = Root();
    return r && !r->guiBlock && round > 0;
}

void skill031::OnUse() {
    engine::Log::Info("剩余回合：" + std::to_string(round));
    // Without this test a use with no charge would take round below 0.
    if (round <= 0) return;
    if (BattleRoot* r = Root()) r->StartRoutine(OnSkill(Self<skill031>()));
}

engine::Routine skill031::OnSkill(std::shared_ptr<skill031> self) {
    BattleRoot* r = Root();
    if (!r) co_return;
    auto lock = r->guiBlock.Lock();
    // Listed before PropelDatas and the turn, so it shows the board as it stood when the skill was
    // used.
    std::vector<Card*> live;
    for (const auto& h : r->cards)
        if (Card* c = h.Get(); c && c->cardType != CardType::Used) live.push_back(c);
    r->PropelDatas();
    if (r->type() == BattleType::Challenge) KeepUnspentLayer(live);
    r->TurnAllCards(true);
    if (RootPreset* preset = r->preset.Get()) preset->ResetBtnDesc(RootPreset::JUMP_CUSTOM, false, "冲刺");

    // Gives the turn time to begin; otherwise the next wait could find no card moving and end at
    // once.
    co_await engine::WaitSeconds{0.1f};
    co_await r->WaitAllCardAnimEnd();
    // Propel runs as its own routine, so its end is seen from the cards: a short pause, then a
    // wait until none is in an animation.
    r->StartRoutine(r->Propel(true));
    co_await engine::WaitSeconds{0.1f};
    engine::WaitUntil settled = engine::WaitWhile([r] {  // named, as in skill001
        return std::any_of(r->cards.begin(), r->cards.end(), [](const engine::Handle<Card>& h) {
            const Card* c = h.Get();
            return c && c->onAnim;
        });
    });
    co_await settled;

    BattleGUIHelper::ResetJumpDesc(r);
    lock.Unlock();
    // Taken last, so a dash stopped half-way keeps its charge.
    self->round -= 1;
}

}  // namespace Skills
