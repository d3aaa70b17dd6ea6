// The controller's small board and display services: flips, the curtain, the
// progress bar, the skill cost colours.
#include "battle/control/BattleRoot.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/preset/RootPreset.h"
#include "battle/skills/SkillBtn.h"
#include "foundation/audio/AudioTool.h"
#include "foundation/helpers/EaseFunc.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/vscript/GraphEvents.h"

struct BattleRoot::DisplaySteps {
    static constexpr float BAR_SECONDS = 0.5f;
    static constexpr float BAR_STEP = 0.01f;

    // The bar slides from where it stands to p along an out-quad curve.
    static engine::Routine SlideBar(engine::Handle<engine::Image> bar, float p) {
        engine::Image* img = bar.Get();
        // A bar already at its target needs no slide; the exact comparison works because a
        // finished slide writes p itself.
        if (!img || img->FillAmount() == p) co_return;
        float from = img->FillAmount();
        float elapsed = 0;
        for (;;) {
            co_await engine::WaitSeconds{BAR_STEP};
            // Fetched again after each pause, since the bar may have been destroyed meanwhile.
            img = bar.Get();
            if (!img) co_return;
            elapsed += BAR_STEP;
            // Time is counted in fixed steps, not measured, and capped so k never passes 1.
            // Sliding from 0.2 to 0.6, half the time gives k = 0.75 and a fill of 0.5.
            float k = EaseFunc::OutQuad(std::min(elapsed / BAR_SECONDS, 1.f));
            img->SetFillAmount(from + (p - from) * k);
            if (k >= 1) {
                img->SetFillAmount(p);
                co_return;
            }
        }
    }

    // A challenge shows its layer out of all layers; other modes show spent cards out of all
    // cards, so 12 of 48 gives 0.25. Both guard against dividing by zero.
    static float Progress(const BattleRoot& r) {
        if (r._type == BattleType::Challenge) {
            int layers = r._challengeConf ? r._challengeConf->Get<int32_t>("层数") : 0;
            if (layers == 0) return 0;
            return static_cast<float>(LocalData::stash->challengeData->layer) / static_cast<float>(layers);
        }
        // A battle without cards shows an empty bar.
        if (r._allCardCount == 0) return 0;
        return static_cast<float>(r._grave.size()) / static_cast<float>(r._allCardCount);
    }
};

// Empty slots are ignored, so a board without cards counts as used. A spent card still animating
// does not, which keeps callers from moving on too early.
bool BattleRoot::IsAllCardUsed() const {
    for (const auto& h : cards)
        if (const Card* c = h.Get())
            if (c->cardType != CardType::Used || c->onAnim) return false;
    return true;
}

bool BattleRoot::IsSomeCardOnAnim() const {
    for (const auto& h : cards)
        if (const Card* c = h.Get(); c && c->onAnim) return true;
    return false;
}

void BattleRoot::ResetRoundDesc(bool jump) {
    RootPreset* p = preset.Get();
    engine::Image* bar = p ? p->roundBar.Get() : nullptr;
    if (!bar) return;
    float progress = std::clamp(DisplaySteps::Progress(*this), 0.f, 1.f);
    engine::SceneObject* obj = bar->Owner();
    // Ends a slide still under way, which would otherwise go on writing its old target over the
    // new value. A new slide then starts from wherever the bar stopped.
    engine::Routines::StopAll(obj);
    // A hidden bar cannot run the slide; it shows the value at once.
    if (jump || !obj->ActiveInHierarchy()) {
        bar->SetFillAmount(progress);
        return;
    }
    engine::Routines::Start(obj, DisplaySteps::SlideBar(engine::Handle<engine::Image>(bar), progress));
}

void BattleRoot::ResetAllSkillBtnCost() {
    RootPreset* p = preset.Get();
    if (!p) return;
    // Inactive buttons are passed over and keep their old colour.
    for (auto& h : p->skillBtns)
        if (SkillBtn* b = h.Get(); b && b->Owner()->ActiveSelf()) b->ResetCostColor();
}

// Spent slots are not flipped. The sound plays once for the whole board, and not at all if no slot
// was live.
void BattleRoot::TurnAllCards(bool killed) {
    bool any = false;
    for (auto& h : cards) {
        Card* c = h.Get();
        if (!c || c->cardType == CardType::Used) continue;
        c->Turn(0, false);
        if (killed) c->cardType = CardType::Used;
        any = true;
    }
    if (any)
        if (AudioTool* a = audioTool.Get()) a->PlayByEvt("TurnChange");
}

void BattleRoot::ShowAllCards() {
    for (size_t i = 0; i < cards.size(); ++i) {
        Card* c = cards[i].Get();
        // The delay follows the slot number, not the count of live cards, so spent slots leave a
        // gap: with only slots 0 and 2 live, they turn at 0 s and 0.6 s.
        if (c && c->cardType != CardType::Used) c->Turn(0.3f * static_cast<float>(i), true);
    }
}

engine::Routine BattleRoot::WaitAllCardAnimEnd() {
    // Asks about the whole board at each check, so an animation that starts on another slot during
    // the wait prolongs it.
    co_await engine::WaitWhile([this] { return IsSomeCardOnAnim(); });
}

// Only raises the graph event and does not touch _curtainDown; a caller in the deal sets that flag
// itself to have the curtain lifted.
void BattleRoot::ShowBlockBlack(const std::string& from) {
    engine::Log::Info(fmt::format("「{0}」调用黑幕", from));
    RootPreset* p = preset.Get();
    vscript::GraphEvents::Raise(p ? p->graphEffectGo.Get() : nullptr, "skill001");
}

void BattleRoot::PlaySkillGraphAnim(const std::string& evt) {
    // Cleared before the raise, so a graph that ends at once is not lost.
    graphSkillAnimEnd = false;
    RootPreset* p = preset.Get();
    vscript::GraphEvents::Raise(p ? p->graphEffectGo.Get() : nullptr, evt);
}

engine::RoutineHandle BattleRoot::StartRoutine(engine::Routine routine) {
    return engine::Routines::Start(Owner(), std::move(routine));
}
