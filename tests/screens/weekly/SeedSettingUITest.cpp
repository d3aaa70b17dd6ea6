// The weekly dungeon panel on small tables of its own, in a zone with
// daylight saving: the roll-over around Friday 12:00 (the board and caches
// cleared, the next Friday's seed, nothing saved), the panel's texts, the
// countdown, the titles past the last row, and the one-second tick that waits
// while the panel is hidden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "../../foundation/FoundationTestUtil.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/UiRect.h"
#include "screens/weekly/SeedSettingUI.h"
#include "support/TestWorld.h"

using engine::SceneObject;

namespace {

// Only the hour is required; At(2026, 12, 25, 12) is noon to the second.
DateTime At(int y, int mo, int d, int h, int mi = 0, int s = 0) { return DateTime::Make(y, mo, d, h, mi, s); }

void SetNow(DateTime t) { ftest::SetLocalNow(t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second()); }

// The zone has to be set before any local time is worked out, and the tables filled before the
// panel reads them, so SetUp goes zone, tables, clock, cache, panel.
class WeeklyPanel : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        // Kept apart from the text, because a TZ that was set but empty must be restored as empty,
        // while one that was missing must be removed again.
        _hadTz = old != nullptr;
        // Copied, since setenv may invalidate the pointer getenv returned.
        if (old) _oldTz = old;
        // Central European time: summer time from the last Sunday of March to the last of October.
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();

        _db = ftest::EmptyTables();
        // Text() addresses these rows by index, so rows 0 up to TEXT_TITLE must exist before any
        // of them is filled.
        for (int i = 0; i <= SeedSettingUI::TEXT_TITLE; ++i) Add("文本表", "text" + std::to_string(i)).Set<std::string>("内容", "");
        Text(SeedSettingUI::TEXT_SIZE_AND_ROUNDS, "{0} · {1} rounds");
        Text(SeedSettingUI::TEXT_PROGRESS, "Explored: {0}%");
        Text(SeedSettingUI::TEXT_TITLE, "This week: {0}");
        Size("mapsize_0", "Narrow");
        Size("mapsize_1", "Wide");
        // One map with a debuff and one without, so a test can switch between the two by changing
        // mapId alone.
        Map("map_heath", "Heath", 3, "mapeffect_1");
        Map("map_fen", "Fen", 2, "");
        auto& buff = Add("BUFF表", "Gritty Wind");
        buff.Set<std::string>("ID", "mapeffect_1");
        buff.Set<std::string>("描述", "Weapons wear faster.");
        // Two titles only: index 2 is already past the end and index 5 lands on the second row.
        Add("冒险文字表", "First Frost");
        Add("冒险文字表", "Second Thaw");

        // The coming Friday 12:00 is 50 hours away from here.
        SetNow(At(2026, 12, 23, 10));  // a Wednesday
        LocalData::Load();
        BuildPanel();
    }
    void TearDown() override {
        if (_hadTz) ::setenv("TZ", _oldTz.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

    // Returns the new row by reference so the caller can go on to fill its columns.
    tabledb::Row& Add(std::string_view table, std::string name) { return ftest::AddRow(*_db, table, std::move(name)); }
    void Text(int idx, const std::string& text) { _db->GetTable("文本表").RowAt(idx).Set<std::string>("内容", text); }
    // The row's name is what the panel shows; the ID column is what a stored week refers to.
    void Size(const std::string& id, const std::string& name) { Add("地图尺寸表", name).Set<std::string>("ID", id); }
    // debuff is matched with the ID column of the buff table, not with the buff's name; an empty
    // string means the map has none.
    void Map(const std::string& id, const std::string& name, int weight, const std::string& debuff) {
        auto& r = Add("地图表", name);
        r.Set<std::string>("ID", id);
        r.Set<int32_t>("权重", weight);
        r.Set<std::string>("缩略图", "thumb_" + id);
        r.Set<std::string>("debuff", debuff);
    }

    // Each label sits on a child object of its own, so its text can be read separately.
    engine::Text* Label(SceneObject* parent, const std::string& name) {
        SceneObject* o = engine::Scene::Create(name, parent);
        o->AddComponent<engine::UiRect>();
        return o->AddComponent<engine::Text>();
    }
    // The panel is built hidden, so its start step waits for a test to show it.
    void BuildPanel() {
        screen = engine::Scene::Create("weekly");
        screen->AddComponent<engine::UiRect>();
        // The component's widget fields are empty until the lines below wire them, which has to be
        // done before the first frame with the panel shown.
        ui = screen->AddComponent<SeedSettingUI>();
        SceneObject* bar = engine::Scene::Create("bar", screen);
        ui->bar = bar->AddComponent<engine::Image>();
        ui->mapIcon = engine::Scene::Create("thumb", screen)->AddComponent<engine::Image>();
        ui->process = Label(screen, "process");
        ui->sizeAndPass = Label(screen, "size");
        ui->mapName = Label(screen, "name");
        ui->mapDescName = Label(screen, "title");
        ui->mapBuff = Label(screen, "debuff");
        ui->countdown = Label(screen, "countdown");
        screen->SetActive(false);
    }
    // Shows the panel and runs its start step.
    void Show() {
        screen->SetActive(true);
        // One short frame is enough for the start step and adds too little time to set off the
        // one-second tick.
        engine::FrameLoop::Step(0.01f);
    }
    // Replaces the week in the global cache and returns the same shared object, so a later change
    // through the pointer shows at the next Reset(). Rounds and progress keep their defaults.
    std::shared_ptr<CacheSave::MapCtrler> Week(DateTime next, int descIdx) {
        auto c = std::make_shared<CacheSave::MapCtrler>();
        c->nextTime = next;
        c->descIdx = descIdx;
        c->mapId = "map_fen";
        c->sizeId = "mapsize_1";
        LocalData::cache->mapCtrler = c;
        return c;
    }
    // A board, its images, a rune cache and a shop holding something, and a card bag.
    void FillRun() {
        // Needs LocalData::cache to exist already; it fills that object in place and leaves the
        // week alone.
        CacheSave& run = *LocalData::cache;
        run.map = std::make_shared<CacheSave::MapCache>();
        run.map->curseDebirs = 40;
        run.imgs = Array2D<int>(2, 2);
        run.runes = std::make_shared<RuneCache>();
        // One entry, so that an emptied rune cache can be told from this one.
        run.runes->mapRunes[7] = 3;
        run.shop = std::make_shared<ShopCache>();
        run.cardBag = std::make_shared<CardBag>();
    }
    std::string Shown(engine::Handle<engine::Text>& t) { return t->text; }

    tabledb::Database* _db = nullptr;
    SceneObject* screen = nullptr;
    SeedSettingUI* ui = nullptr;
    bool _hadTz = false;
    std::string _oldTz;
};

// Check() is called directly, without frames, so the outcome depends on the stored reset and the
// clock alone. The reset has to be strictly past: at 12:00:00 the week stays, at 12:00:01 it goes.
TEST_F(WeeklyPanel, TheWeekRollsOverOnceItsResetTimeHasPassed) {
    // After three weeks unplayed, the reset jumps from 4 December straight to the 25th rather than
    // by seven days to the 11th. On 29 March clocks go from 2:00 to 3:00, and on 25 October 2:30
    // comes twice; both must still lead to Friday at 12:00 local time.
    struct Case {
        const char* what;
        std::optional<DateTime> stored;  // the stored week's reset time; none for a first launch
        DateTime now;
        std::optional<DateTime> next;  // the new week's reset time; none when the week stays
    } cases[] = {
        {"first launch", std::nullopt, At(2026, 12, 23, 10), At(2026, 12, 25, 12)},
        {"a second before the reset", At(2026, 12, 25, 12), At(2026, 12, 25, 11, 59, 59), std::nullopt},
        {"at the reset", At(2026, 12, 25, 12), At(2026, 12, 25, 12), std::nullopt},
        {"a second after it", At(2026, 12, 25, 12), At(2026, 12, 25, 12, 0, 1), At(2027, 1, 1, 12)},
        {"three weeks unplayed", At(2026, 12, 4, 12), At(2026, 12, 24, 9), At(2026, 12, 25, 12)},
        {"after the spring change", At(2026, 3, 27, 12), At(2026, 3, 29, 3, 30), At(2026, 4, 3, 12)},
        {"in the autumn's repeated hour", At(2026, 10, 23, 12), At(2026, 10, 25, 2, 30), At(2026, 10, 30, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A roll-over alters the cache, so each case starts with a new one.
        LocalData::cache = std::make_shared<CacheSave>();
        FillRun();
        // Taken after the new cache is in place and read again after Check(), so it relies on
        // Check() changing this object rather than replacing it.
        CacheSave& run = *LocalData::cache;
        // These copies keep the old objects alive. Without them a new object could be given a
        // freed address and compare equal to the old one.
        auto bag = run.cardBag;
        auto runes = run.runes;
        auto shop = run.shop;
        std::shared_ptr<CacheSave::MapCtrler> old;
        // Index 4 is stored so that a roll-over must give 5; a first launch has no week and must
        // start at 0.
        if (c.stored) old = Week(*c.stored, 4);
        // Read before Check() as the reference for the last expectation, which shows that the
        // saved text was left untouched.
        const std::string stored = engine::Settings::GetString(LocalData::CACHE_KEY);
        SetNow(c.now);

        ui->Check();

        ASSERT_TRUE(run.mapCtrler);
        if (!c.next) {
            // Compares pointers: a regenerated week with equal contents would fail too. Here old
            // is set, since the first launch expects a new week.
            EXPECT_EQ(run.mapCtrler, old);
            EXPECT_TRUE(run.map);
            EXPECT_TRUE(run.imgs);
            EXPECT_EQ(run.runes, runes);
            continue;
        }
        const CacheSave::MapCtrler& week = *run.mapCtrler;
        EXPECT_NE(run.mapCtrler, old);
        EXPECT_EQ(week.nextTime, *c.next);
        // The index moves by one however long the gap: the case with three weeks unplayed also
        // goes from 4 to 5.
        EXPECT_EQ(week.descIdx, old ? 5 : 0);
        // Read on the local clock: the same number in every zone, daylight saving or not.
        EXPECT_EQ(week.seed, c.next->EpochSeconds());
        // The map and size are those of that reset's stream.
        CacheSave::MapCtrler same;
        // Only the reset time is given, so the comparison holds only if map and size follow from
        // it alone.
        same.nextTime = *c.next;
        same.Genr();
        EXPECT_EQ(week.mapId, same.mapId);
        EXPECT_EQ(week.sizeId, same.sizeId);
        EXPECT_EQ(week.useRound, 0);
        EXPECT_EQ(week.percent, 0);
        EXPECT_FALSE(run.map);
        EXPECT_FALSE(run.imgs);
        // A new, empty rune cache is expected here, not a null one as for the board; the assertion
        // guards the dereference below.
        ASSERT_TRUE(run.runes);
        EXPECT_NE(run.runes, runes);
        EXPECT_TRUE(run.runes->mapRunes.empty());
        ASSERT_TRUE(run.shop);
        EXPECT_NE(run.shop, shop);
        EXPECT_EQ(run.cardBag, bag);  // replaced only when the new board is generated
        EXPECT_EQ(engine::Settings::GetString(LocalData::CACHE_KEY), stored) << "the roll-over saves nothing";
    }
}

TEST_F(WeeklyPanel, ResetShowsTheWeeksMapProgressDebuffAndTitle) {
    auto week = Week(At(2026, 12, 25, 12), 1);
    week->mapId = "map_heath";
    week->sizeId = "mapsize_0";
    week->useRound = 7;
    week->percent = 1.0f / 3.0f;
    ui->Reset();
    // The bar takes the raw fraction, while the label below shows it as a percentage rounded to
    // one decimal.
    EXPECT_FLOAT_EQ(ui->bar->FillAmount(), 1.0f / 3.0f);
    EXPECT_EQ(Shown(ui->process), "Explored: 33.3%");
    EXPECT_EQ(Shown(ui->sizeAndPass), "Narrow · 7 rounds");
    EXPECT_EQ(Shown(ui->mapName), "Heath");
    EXPECT_EQ(Shown(ui->mapBuff), "Weapons wear faster.");
    EXPECT_EQ(Shown(ui->mapDescName), "This week: Second Thaw");
    // From Wednesday 10:00 to Friday 12:00 is 2 x 24 + 2 = 50 hours, padded to three digits.
    EXPECT_EQ(Shown(ui->countdown), "050:00:00");
    EXPECT_FALSE(ui->mapIcon->sprite) << "no thumbnail is built in";

    week->mapId = "map_fen";
    week->percent = 0;
    // The second pass on the same panel shows that the earlier debuff text is cleared, and that a
    // whole number is printed without a decimal.
    ui->Reset();
    EXPECT_EQ(Shown(ui->process), "Explored: 0%");
    EXPECT_EQ(Shown(ui->mapBuff), "") << "a map without a debuff";
}

TEST_F(WeeklyPanel, ProgressRoundsToOneDecimalWithHalvesToEven) {
    // The next two are exact halves once scaled: 1.25 goes down to the even 1.2, 3.75 up to the
    // even 3.8. Rounding halves up would give 1.3 for the first.
    EXPECT_EQ(SeedSettingUI::ProgressValue(1.0f / 3.0f), 33.3);
    EXPECT_EQ(SeedSettingUI::ProgressValue(0.0125f), 1.2);
    EXPECT_EQ(SeedSettingUI::ProgressValue(0.0375f), 3.8);
    EXPECT_EQ(SeedSettingUI::ProgressValue(1.0f), 100.0);
}

TEST_F(WeeklyPanel, TheCountdownReadsHoursMinutesAndSecondsAndNeverGoesBelowZero) {
    const DateTime reset = At(2026, 12, 25, 12);
    // Days are folded into the hours: 6 days, 5 hours, 4 minutes and 3 seconds before the reset
    // read 6 x 24 + 5 = 149 hours.
    struct Case {
        DateTime now;
        const char* text;
    } cases[] = {
        {reset.AddDays(-6).AddHours(-5).AddSeconds(-4 * 60 - 3), "149:04:03"},
        {reset.AddSeconds(-5 * 60), "000:05:00"},
        {reset.AddSeconds(-1), "000:00:01"},
        {reset, "000:00:00"},
        {reset.AddSeconds(30), "000:00:00"},  // passed, before the next tick rolls over
    };
    for (const Case& c : cases) EXPECT_EQ(SeedSettingUI::CountdownText(c.now, reset), c.text);

    // A reset already passed, refreshed by the battle before the tick.
    Week(reset, 0);
    SetNow(reset.AddSeconds(30));
    // Reset() only redraws. Had it rolled the week over as well, the countdown would show almost
    // 168 hours instead of zero.
    ui->Reset();
    EXPECT_EQ(Shown(ui->countdown), "000:00:00");
}

TEST_F(WeeklyPanel, TitlesStartOverPastTheLastRowAndAnEmptyTableGivesNone) {
    struct Case {
        int descIdx;
        const char* title;
    } cases[] = {{0, "This week: First Frost"}, {1, "This week: Second Thaw"}, {2, "This week: First Frost"},
                 {5, "This week: Second Thaw"}};
    // With two rows the index counts modulo 2: 2 gives row 0 and 5 gives row 1.
    for (const Case& c : cases) {
        Week(At(2026, 12, 25, 12), c.descIdx);
        ui->Reset();
        EXPECT_EQ(Shown(ui->mapDescName), c.title) << c.descIdx;
    }
    // The week with index 5 is still stored, but there is no row count left to wrap it by. The
    // whole label must then be empty, without the "This week: " prefix.
    tabledb::Table& titles = _db->GetTable("冒险文字表");
    while (titles.RowCount() > 0) titles.DeleteRow(titles.RowAt(0));
    ui->Reset();
    EXPECT_EQ(Shown(ui->mapDescName), "");
}

// Two clocks are at work: SetNow moves the local time that the countdown is computed from, Step
// moves the frame time that drives the tick. The text changes only when both have moved on.
TEST_F(WeeklyPanel, StartsWhenFirstShownThenTicksEverySecondWhileVisible) {
    const DateTime reset = At(2026, 12, 25, 12);
    Week(reset, 0);
    SetNow(reset.AddSeconds(-3));
    engine::FrameLoop::Step(1);
    EXPECT_EQ(Shown(ui->countdown), "") << "nothing before the start step";

    Show();
    // The start step fills the texts at once, without waiting for a first full second.
    EXPECT_EQ(Shown(ui->countdown), "000:00:03");
    EXPECT_EQ(Shown(ui->mapName), "Fen");
    SetNow(reset.AddSeconds(-2));
    engine::FrameLoop::Step(0.5f);
    EXPECT_EQ(Shown(ui->countdown), "000:00:03") << "the tick comes each second";
    engine::FrameLoop::Step(0.5f);
    EXPECT_EQ(Shown(ui->countdown), "000:00:02");

    // Hidden across the reset: the stored week stays until the panel shows again.
    auto stored = LocalData::cache->mapCtrler;
    screen->SetActive(false);
    SetNow(reset.AddSeconds(5));
    // Three full seconds of frames with the reset already past: enough for three ticks if the
    // panel were visible.
    for (int i = 0; i < 3; ++i) engine::FrameLoop::Step(1);
    EXPECT_EQ(LocalData::cache->mapCtrler, stored);
    screen->SetActive(true);
    // The hidden seconds count for nothing: after showing again a full second of visible frames is
    // needed, so this half must not roll over yet.
    engine::FrameLoop::Step(0.5f);
    EXPECT_EQ(LocalData::cache->mapCtrler, stored);
    engine::FrameLoop::Step(0.5f);
    ASSERT_NE(LocalData::cache->mapCtrler, stored);
    EXPECT_EQ(LocalData::cache->mapCtrler->nextTime, reset.AddDays(7));
    EXPECT_EQ(LocalData::cache->mapCtrler->descIdx, 1);
    // The clock stands 5 seconds past the old reset, so 168:00:00 less 5 seconds remain.
    EXPECT_EQ(Shown(ui->countdown), "167:59:55");
    EXPECT_EQ(Shown(ui->mapDescName), "This week: Second Thaw");
}

}  // namespace
