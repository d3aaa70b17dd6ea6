#pragma once
// The weekly dungeon panel: the week's map, size, rounds, progress, debuff and
// title, with the countdown to the next reset. It is also where the week
// rolls over: once the stored reset time has passed, the run's weekly
// controller is replaced by one seeded from the next reset, and the run's
// board, board images, rune cache and shop are cleared so that the new week's
// board is generated when it is next shown. The roll-over does not save: it
// reaches the store with the run's next save.
#include <string>

#include "battle/seams/ISeedSettingUI.h"
#include "foundation/types/DateTime.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"

class SeedSettingUI : public ISeedSettingUI {
public:
    // Text-table rows: size and rounds, progress, the title's format.
    static constexpr int TEXT_SIZE_AND_ROUNDS = 64;
    static constexpr int TEXT_PROGRESS = 65;
    static constexpr int TEXT_TITLE = 66;
    static inline const std::string THUMB_PRE = "Images/UI/";
    static constexpr float TICK_SECONDS = 1;

    // --- Scene references ---
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::Text> process;
    engine::Handle<engine::Text> sizeAndPass;
    engine::Handle<engine::Text> mapName;
    engine::Handle<engine::Image> mapIcon;
    engine::Handle<engine::Text> mapDescName;
    engine::Handle<engine::Text> mapBuff;
    engine::Handle<engine::Text> countdown;

    // Every second: rolls over when due, else refreshes the countdown.
    void UpdateExt();
    // Rolls the week over when there is no controller or its reset time has
    // passed, then refreshes the panel.
    void Check();
    // Refreshes every field from the run's weekly controller (nothing without one).
    void Reset() override;
    void ResetCountdown();

    // "HHH:MM:SS" of the time from now to `until`; 000:00:00 once it has passed.
    static std::string CountdownText(DateTime now, DateTime until);
    // The progress as shown: percent x 100 in single precision, rounded to one
    // decimal place, halves to even.
    static double ProgressValue(float percent);
    // The row of the adventure-title table for a week; the titles start over
    // once the weeks outnumber them. Empty for an empty table.
    static std::string TitleName(int descIdx);

    engine::TimerHandle Ticker() const { return _ticker; }

protected:
    void OnStart() override;

private:
    void RollOver();
    engine::TimerHandle _ticker;
};
