/*
 * Keeps the weekly panel current and replaces the week's state once its reset time has passed.
 * OnStart checks at once and then starts a looping timer that pauses while the panel is hidden.
 * Each tick either refreshes just the countdown or goes through Check, which rolls over when due
 * and redraws the whole panel. All of it works on the controller in the run's cache.
 */
#include "screens/weekly/SeedSettingUI.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "foundation/helpers/Clock.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/TextFormat.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/resources/Resources.h"

namespace {

std::shared_ptr<CacheSave::MapCtrler> Ctrler() {
    return LocalData::cache ? LocalData::cache->mapCtrler : nullptr;
}

}  // namespace

void SeedSettingUI::OnStart() {
    Check();
    engine::Handle<SeedSettingUI> self(this);
    engine::TimerSpec tick;
    tick.duration = TICK_SECONDS;
    tick.onComplete = [self] {
        if (SeedSettingUI* ui = self.Get()) ui->UpdateExt();
    };
    tick.loop = true;
    tick.owner = Owner();
    tick.pauseWhileHidden = true;
    _ticker = engine::Timer::Start(tick);
}

void SeedSettingUI::UpdateExt() {
    auto c = Ctrler();
    // A tick creates no controller where none exists; that is left to Check.
    if (!c) return;
    if (c->nextTime < Clock::Cur()) Check();
    else ResetCountdown();
}

void SeedSettingUI::Check() {
    if (!LocalData::cache) return;
    auto c = Ctrler();
    // A reset time equal to now is still this week.
    if (!c || c->nextTime < Clock::Cur()) RollOver();
    Reset();
}

void SeedSettingUI::RollOver() {
    CacheSave& run = *LocalData::cache;
    // One step per roll-over, however many weeks went by unplayed.
    const int descIdx = run.mapCtrler ? run.mapCtrler->descIdx + 1 : 0;
    auto ctrler = std::make_shared<CacheSave::MapCtrler>();
    run.map = nullptr;
    run.imgs.reset();
    run.runes = std::make_shared<RuneCache>();
    run.shop = std::make_shared<ShopCache>();
    ctrler->nextTime = Clock::Next();
    ctrler->descIdx = descIdx;
    // Genr runs once the reset time and title index are set, and the run receives the controller
    // only when it is complete.
    ctrler->Genr();
    run.mapCtrler = std::move(ctrler);
}

void SeedSettingUI::Reset() {
    auto c = Ctrler();
    if (!c) return;
    const std::string mapId = c->mapId.value_or("");
    if (engine::Image* b = bar.Get()) b->SetFillAmount(c->percent);
    if (engine::Text* t = process.Get()) t->text = G::Content(TEXT_PROGRESS, ProgressValue(c->percent));
    if (engine::Text* t = sizeAndPass.Get())
        t->text = G::Content(TEXT_SIZE_AND_ROUNDS, ConfigRead::Get<std::string>("地图尺寸表", c->sizeId.value_or(""), "name"),
                             c->useRound);
    if (engine::Text* t = mapName.Get()) t->text = ConfigRead::Get<std::string>("地图表", mapId, "name");
    if (engine::Image* i = mapIcon.Get()) {
        // The thumbnails are built into the game, not in a bundle.
        const std::string thumb = ConfigRead::Get<std::string>("地图表", mapId, "缩略图");
        // An empty name clears the picture instead of loading the bare folder prefix.
        i->sprite = thumb.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(THUMB_PRE + thumb);
    }
    if (engine::Text* t = mapDescName.Get()) {
        const std::string name = TitleName(c->descIdx);
        t->text = name.empty() ? std::string() : TextFormat::Format(G::Content(TEXT_TITLE), {TextArg(name)});
    }
    if (engine::Text* t = mapBuff.Get()) {
        const std::string debuff = ConfigRead::Get<std::string>("地图表", mapId, "debuff");
        t->text = debuff.empty() ? std::string() : ConfigRead::Get<std::string>("BUFF表", debuff, "描述");
    }
    ResetCountdown();
}

void SeedSettingUI::ResetCountdown() {
    auto c = Ctrler();
    if (!c) return;
    if (engine::Text* t = countdown.Get()) t->text = CountdownText(Clock::Cur(), c->nextTime);
}

std::string SeedSettingUI::CountdownText(DateTime now, DateTime until) {
    // Between a passed reset and the next tick the span would be negative.
    const int64_t seconds = until > now ? (until.Ticks() - now.Ticks()) / DateTime::TICKS_PER_SECOND : 0;
    // Whole days stay in the hours: 90061 seconds give 025:01:01. Part seconds were cut off above,
    // so 59.9 seconds show as 000:00:59.
    return fmt::format("{:03}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

double SeedSettingUI::ProgressValue(float percent) {
    // A percent of 0.4567 shows as 45.7. For a half, 0.0625 gives 6.25, then 62.5, which rounds to
    // 62 and shows as 6.2.
    const float p = percent * 100.0f;
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(static_cast<double>(p) * 10.0) / 10.0;
}

std::string SeedSettingUI::TitleName(int descIdx) {
    const int rows = TableContent::Open().GetTable("冒险文字表").RowCount();
    if (rows <= 0) return {};
    // Past the last title the weeks start over from the first.
    int idx = descIdx % rows;
    if (idx < 0) idx += rows;
    return ConfigRead::GetByIdx<std::string>("冒险文字表", idx, "name");
}
