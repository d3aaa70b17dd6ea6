/*
 * Paints the player's values onto the widgets of the controller's preset and spawns short-lived
 * figures over cards. Nothing is kept in the class itself: running counts and slides live as
 * routine handles in the preset, next to the last drawn values such as curHpP, so a refresh first
 * stops the old routine and then writes. Values that change over time go through G::FrameBeat,
 * with one callback for the steps and one that writes the exact end value. Figures are created
 * under the controller's object, which is why card positions are first converted to its local
 * space. The end routine locks input, flips the cards, waits for them and hands the result to the
 * controller through a timer.
 */
#include "battle/display/BattleGUIHelper.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/card/Card.h"
#include "battle/entry/BattleCons.h"
#include "battle/preset/HurtHp.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Body2D.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"

namespace {

// Local depth shared by the crit and the normal figures; the miss figure sets its own.
constexpr float FIGURE_Z = -240;
constexpr float FIGURE_LIFE = 0.6f;
constexpr float HP_BAR_SECONDS = 1;
constexpr float COUNT_SECONDS = 0.5f;

// A number in its plain text form: 7 reads "7", 2.5 reads "2.5".
std::string Plain(float v) { return fmt::format("{}", v); }

// An object's position in the controller's local space.
Vec3 InRoot(BattleRoot* r, const engine::SceneObject* o) { return r->Owner()->InverseTransformPoint(o->Position()); }

// The handle is resolved at the moment of writing, so a count whose label is gone by then writes
// nothing.
void SetText(const engine::Handle<engine::Text>& t, const std::string& s) {
    if (engine::Text* x = t.Get()) x->text = s;
}

void SetColor(const engine::Handle<engine::Text>& t, Rgba c) {
    if (engine::Text* x = t.Get()) x->color = c;
}

// A 0.5 s count of a "{0}/{1}" text from cur to `to` on the text's object.
engine::RoutineHandle CountPair(const engine::Handle<engine::Text>& label, int cur, int to, int total) {
    engine::Text* t = label.Get();
    if (!t) return {};
    // On a hidden label the end value is written at once, and the empty handle tells the caller
    // that no count is running.
    if (!t->Owner()->ActiveInHierarchy()) {
        t->text = fmt::format("{}/{}", to, total);
        return {};
    }
    t->text = fmt::format("{}/{}", cur, total);
    engine::Handle<engine::Text> ref = label;
    return G::FrameBeat(
        t->Owner(), COUNT_SECONDS,
        [ref, cur, to, total](float v) {
            // Rounded down at each step: from 10 to 7, halfway gives 8.5 and shows 8; from 3 to 8,
            // halfway gives 5.5 and shows 5. The closing callback writes the target itself, so the
            // last step need not land on it.
            int shown = static_cast<int>(std::floor(static_cast<float>(cur) + static_cast<float>(to - cur) * v));
            SetText(ref, fmt::format("{}/{}", shown, total));
        },
        [ref, to, total] { SetText(ref, fmt::format("{}/{}", to, total)); });
}

// The plain attack, or the attack with a bracket while a bonus runs. The bracket needs both atkAdd
// and atkAddRound above zero, and its form depends on the weapon in hand.
std::string AttackText(const BattleRoot& r) {
    const Player& p = *r.player;
    int a = p.GetAttack(AttrType::All);
    if (p.atkAdd <= 0 || p.atkAddRound <= 0) return std::to_string(a);
    if (p.weaponId != 0 && p.weaponType == MiniCardType::远程武器) return fmt::format("{}({})", a, p.atkAddRound);
    if (p.weaponId != 0 && p.weaponType == MiniCardType::法杖) {
        // A wand shows what its next charge hits for.
        double b = std::min(p.atkAddRound, p.atkAdd);
        // Weakness halves only the bonus part and rounds it up; the multiplier then covers the
        // whole sum. With atkAddRound 3 and atkAdd 5, b is 3 and weakness makes it 2; with p.atk
        // 4, a buff of 1 and violent above zero, the text is 3 * (2 + 4 + 1) = 21, shown as
        // "21(3)".
        if (p.IsWeak()) b = std::ceil(b / 2);
        double times = r.buffMgr.violent() > 0 ? 3 : 1;
        int shown = static_cast<int>(std::ceil(times * (b + p.atk + r.buffMgr.atkAdd)));
        return fmt::format("{}({})", shown, p.atkAddRound);
    }
    return fmt::format("{}({}/{})", a, p.atkAddRound, p.atkAddRoundTotal);
}

}  // namespace

// Before the start the board is not looked at. After it, a single card that passes IsMon(true) is
// enough for the monster state; empty slots are skipped.
void BattleGUIHelper::ResetJumpDesc(BattleRoot* r) {
    if (!r || !r->preset) return;
    int state = RootPreset::JUMP_BEFORE_START;
    if (r->started) {
        state = RootPreset::JUMP_NO_MONSTER;
        for (const auto& c : r->cards)
            if (c && c->IsMon(true)) state = RootPreset::JUMP_WITH_MONSTERS;
    }
    r->preset->ResetBtnDesc(state, true, "");
}

void BattleGUIHelper::RefreshPlayerUI(BattleRoot* r, bool jumpBarEffect) {
    if (!r || !r->preset || !r->player) return;
    RootPreset& p = *r->preset;
    const Player& f = *r->player;
    // Stopped before anything is written, since a slide or count still running would overwrite the
    // fresh values on its next step.
    engine::Routines::Stop(p.hpBar);
    engine::Routines::Stop(p.crystalBar);
    engine::Routines::Stop(p.hpText);

    // Cast before dividing, as whole numbers would give 0 for 30 of 40 instead of 0.75. A total of
    // zero counts as an empty bar.
    float hpP = f.hpTotal > 0 ? static_cast<float>(f.hp) / static_cast<float>(f.hpTotal) : 0;
    // The slide starts from curHpP, the share last drawn, so a refresh in the middle of a slide
    // goes on from where the bar stands.
    if (jumpBarEffect) ResetHpBarValue(r, hpP);
    else p.hpBar = ResetHpBar(r, p.curHpP, hpP);

    p.ResetHp(f.hp, f.hpTotal);
    p.ResetCrystal(f.crystal(), f.crystalTotal);

    SetText(p.playerAtk, AttackText(*r));
    // Weakness outranks any bonus. Any one bonus is enough for the bonus colour, so the number can
    // be coloured while AttackText shows no bracket.
    Rgba atkColor = NOR_COLOR;
    if (f.IsWeak()) atkColor = LACK_COLOR;
    else if (f.atkAddRound > 0 || r->buffMgr.atkAdd > 0 || f.atkAdd > 0) atkColor = BONUS_COLOR;
    SetColor(p.playerAtk, atkColor);

    int d = f.GetDef(AttrType::All);
    SetText(p.playerDef, f.defAddRound > 0 ? fmt::format("{}({}/{})", d, f.defAddRound, f.defAddRoundTotal)
                                           : std::to_string(d));
    bool defBonus = f.defAddRound > 0 || r->buffMgr.defAdd > 0 || f.defAdd > 0;
    SetColor(p.playerDef, defBonus ? BONUS_COLOR : NOR_COLOR);

    SetText(p.keys, fmt::format("{}/{}", f.keys, BattleCons::MaxKeys));
}

void BattleGUIHelper::RefreshJumpBarUI(BattleRoot* r, bool) {
    if (!r || !r->preset || !r->player) return;
    engine::Routines::Stop(r->preset->jumpBar);
    r->preset->ResetJumpTimes(r->player->jumpTimes, r->player->maxJumpTimes);
}

// Does not stop an earlier slide: the caller stops it first and stores the handle returned here.
// When both shares are equal nothing is drawn either.
engine::RoutineHandle BattleGUIHelper::ResetHpBar(BattleRoot* r, float cur, float to) {
    if (!r || !r->preset || cur == to) return {};
    ResetHpBarValue(r, cur);
    engine::Handle<BattleRoot> ref(r);
    return G::FrameBeat(
        r->preset->Owner(), HP_BAR_SECONDS,
        [ref, cur, to](float v) {
            if (BattleRoot* b = ref.Get()) ResetHpBarValue(b, cur + (to - cur) * v);
        },
        [ref, to] {
            if (BattleRoot* b = ref.Get()) ResetHpBarValue(b, to);
        });
}

// Takes the share of hit points left, 0 to 1, and records it as the start of the next slide. The
// overlay grows as the share falls.
void BattleGUIHelper::ResetHpBarValue(BattleRoot* r, float p) {
    if (!r || !r->preset) return;
    RootPreset& preset = *r->preset;
    preset.curHpP = p;
    // Full gives a height of 83, half 483, empty 883.
    if (engine::UiRect* rect = preset.hpPercent.Get()) rect->size.y = (1 - p) * 800 + 83;
    // Alpha runs from 20/255 at full to 100/255 at empty.
    if (engine::Image* img = preset.hpPercentImg.Get()) img->color.a = ((1 - p) * 80 + 20) / 255;
}

void BattleGUIHelper::CreateHitNum(BattleRoot* r, Card* card, const std::string& group, float val) {
    CreateHitNum(r, card, group, Plain(val));
}

// The crit group has a prototype of its own and gets only a position and a text here; the other
// groups go on to CreateNormalHitNum, which adds the push and the timed removal.
void BattleGUIHelper::CreateHitNum(BattleRoot* r, Card* card, const std::string& group, const std::string& val) {
    if (!r || !card || !r->preset) return;
    if (group != PLAYER_CRIT) {
        CreateNormalHitNum(r, card, group, val);
        return;
    }
    engine::SceneObject* fig = r->preset->critHurtPrototype.Instantiate(r->Owner());
    if (!fig) return;
    Vec3 at = InRoot(r, card->Owner());
    float dx = static_cast<float>(G::Ram(70, 100));
    float dy = static_cast<float>(G::Ram(130, 160));
    fig->SetLocalPosition({at.x + dx, at.y + dy, FIGURE_Z});
    if (engine::SceneObject* t = fig->Find("txt_atk"))
        if (auto* text = t->GetComponent<engine::Text>()) text->text = val;
}

// The group's NoticeConf decides between a thrown figure, with random offset, scale and push, and
// a still one that hangs over the anchor.
void BattleGUIHelper::CreateNormalHitNum(BattleRoot* r, Card* card, const std::string& group, const std::string& val) {
    if (!r || !card || !r->preset) return;
    engine::SceneObject* fig = r->preset->hurtEffect.Instantiate(r->Owner());
    if (!fig) return;
    NoticeConf conf = GetGenrNoticeText(group);
    Vec3 anchor = GetHurtEffectPos(r, card, group);
    float dx = static_cast<float>(G::Ram(40, 100));
    float dy = static_cast<float>(G::Ram(150, 180));
    fig->SetLocalPosition({anchor.x + dx, anchor.y + dy, FIGURE_Z});
    // A still figure drops the random offset set just above and sits centred, 160 over the anchor.
    if (!conf.fly) fig->SetLocalPosition({anchor.x, anchor.y + 160, FIGURE_Z});
    if (conf.fly && conf.randomScale) {
        // Float arguments, unlike the whole-number ranges used for the offsets and the push.
        float s = G::Ram(0.7f, 1.0f);
        fig->SetLocalScale({s, s, s});
    }
    if (auto* hurt = fig->GetComponent<HurtHp>()) hurt->SetVal(group, val);
    if (auto* body = fig->GetComponent<engine::Body2D>()) {
        if (conf.fly) {
            float fx = static_cast<float>(G::Ram(static_cast<int>(conf.forceX.x), static_cast<int>(conf.forceX.y)));
            float fy = static_cast<float>(G::Ram(static_cast<int>(conf.forceY.x), static_cast<int>(conf.forceY.y)));
            body->AddForce({fx, fy});
        } else {
            // Without this the body's gravity would pull the still figure down.
            body->gravityScale = 0;
        }
    }
    // The callback keeps a reference instead of the raw pointer, because the figure may be gone
    // before the 0.6 s are over.
    engine::ObjectRef self(fig);
    engine::Timer::Start({.duration = FIGURE_LIFE,
                          .onComplete = [self] { engine::Scene::Destroy(self.Get()); },
                          .owner = fig,
                          .pauseWhileHidden = true});
}

// Monster figures get a gentler push than the fallback, which also serves the player group. The
// five status groups return the default, which stands still at its normal scale.
BattleGUIHelper::NoticeConf BattleGUIHelper::GetGenrNoticeText(const std::string& group) {
    if (group == MONSTER) return {true, {50, 200}, {300, 500}, true};
    if (group == HP || group == WEAPON || group == SHIELD || group == POWER || group == KEY) return {};
    return {true, {100, 200}, {600, 900}, true};
}

// Only the monster group uses the card's hurtEffectParent, and only if one is set; otherwise the
// card's own object is the anchor. The card must not be null.
Vec3 BattleGUIHelper::GetHurtEffectPos(BattleRoot* r, Card* card, const std::string& group) {
    engine::SceneObject* anchor = card->Owner();
    if (group == MONSTER && card->hurtEffectParent) anchor = card->hurtEffectParent.Get();
    return InRoot(r, anchor);
}

void BattleGUIHelper::CreateMiss(BattleRoot* r, Card* card) {
    if (!r || !card) return;
    engine::SceneObject* fig = engine::Templates::Instantiate(MISS_TEMPLATE, r->Owner());
    if (!fig) return;
    Vec3 at = InRoot(r, card->Owner());
    fig->SetLocalPosition({at.x - 7.5f, at.y + 130, -125});
}

// The caller passes the value shown before the change as cur; r->fever must already hold the new
// one. Does nothing outside a challenge battle.
void BattleGUIHelper::RefreshFeverValue(BattleRoot* r, int cur) {
    if (!r || !r->preset || !LocalData::stash) return;
    const auto& challenge = LocalData::stash->challengeData;
    if (!challenge || !challenge->battle) return;
    engine::Text* label = r->preset->roundLimitText.Get();
    if (!label) return;
    int to = r->fever;
    // The threshold rises by 500 with each trigger: 1000 at none, 2000 after two.
    int threshold = r->triggerFeverTimes * 500 + 1000;
    // A hidden counter cannot count (its routines would not run): it shows the value at once.
    if (cur == to || !label->Owner()->ActiveInHierarchy()) {
        label->text = G::Content(113, to, threshold);
        return;
    }
    // The count's handle is not stored, so an earlier count can only be stopped through the
    // label's object, together with the other routines on it.
    engine::Routines::StopAll(label->Owner());
    label->text = G::Content(113, cur, threshold);
    engine::Handle<engine::Text> ref(label);
    G::FrameBeat(
        label->Owner(), COUNT_SECONDS,
        [ref, cur, to, threshold](float v) {
            int shown = static_cast<int>(std::floor(static_cast<float>(cur) + static_cast<float>(to - cur) * v));
            SetText(ref, G::Content(113, shown, threshold));
        },
        [ref, to, threshold] { SetText(ref, G::Content(113, to, threshold)); });
}

engine::Routine BattleGUIHelper::OnBattleEndGUI(BattleRoot* r, BattleResult result) {
    if (r->isOnEndGUI) co_return;
    // The flag is set before the first wait, so a second call made while the cards are still
    // turning ends here.
    r->isOnEndGUI = true;
    // The battle is over: nothing takes input until the next set-up clears the lock.
    auto lock = r->guiBlock.Lock();
    // Without this the scope would release the lock when the routine returns, before the timer
    // below has ended the battle.
    lock.Keep();
    // The flips must start before the wait, which is there to let them finish.
    r->TurnAllCards(false);
    co_await r->WaitAllCardAnimEnd();
    // The timer fires after this routine has ended, so it looks the controller up again and skips
    // the end logic if it is gone.
    engine::Handle<BattleRoot> ref(r);
    engine::Timer::After(0.1f, [ref, result] {
        if (BattleRoot* b = ref.Get()) b->OnBattleEnd(result);
    });
}

void BattleGUIHelper::SetJumpInfo(BattleRoot* r, bool interactable) {
    if (!r || !r->preset || !r->player) return;
    SetText(r->preset->jumpBtnText, fmt::format("逃脱({})", r->player->jumpTimes));
    if (engine::Button* b = r->preset->jumpBtn.Get()) b->interactable = interactable;
}

// Stops the previous count first, so that two routines do not write the same text in turn. The
// next two work the same way.
void BattleGUIHelper::ResetHpText(BattleRoot* r, int cur, int to) {
    if (!r || !r->preset || !r->player) return;
    engine::Routines::Stop(r->preset->hpText);
    r->preset->hpText = CountPair(r->preset->playerHp, cur, to, r->player->hpTotal);
}

void BattleGUIHelper::ResetCrystalBar(BattleRoot* r, int cur, int to) {
    if (!r || !r->preset || !r->player) return;
    engine::Routines::Stop(r->preset->crystalBar);
    // Set to the target at once, so it runs ahead of the text while the count is under way.
    r->preset->curCrystal = to;
    r->preset->crystalBar = CountPair(r->preset->crystalText, cur, to, r->player->crystalTotal);
}

void BattleGUIHelper::ResetJumpTimesBar(BattleRoot* r, int cur, int to) {
    if (!r || !r->preset || !r->player) return;
    engine::Routines::Stop(r->preset->jumpBar);
    r->preset->curJump = to;
    r->preset->jumpBar = CountPair(r->preset->jumpText, cur, to, r->player->maxJumpTimes);
}

void BattleGUIHelper::ShowSkillHurtEffect(BattleRoot* r, Card* card) {
    if (!r || !card || !r->preset || !GameContext::inst) return;
    engine::SceneObject* canvas = GameContext::inst->canvasBig.Get();
    engine::SceneObject* fx = r->preset->skillHurtPrototype.Instantiate(canvas);
    // The parent is the big canvas and not the controller, so the card's world position is used
    // instead of a local one.
    if (fx) fx->SetPosition(card->Owner()->Position());
}
