/*
 * Checks seeded random draws, an event's handler list and the settings store that keeps its values
 * in a file. The random tests seed one shared generator and then compare the draws in order, so
 * each draw depends on those before it. The settings tests go through the real file: they save or
 * plant content, call Reset to drop what is in memory, and then read, which makes the store load
 * the file again. Errors are counted with a log capture that has to exist before the call expected
 * to log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/Alerts.h"
#include "platform/engine/Event.h"
#include "platform/engine/Random.h"
#include "platform/engine/Settings.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using namespace engine;

TEST(Random, Pcg32MatchesReferenceVector) {
    // First outputs of the reference pcg32 demo (state 42, sequence 54).
    Pcg32 g(42, 54);
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t e : expected) EXPECT_EQ(g.Next(), e);
}

TEST(Random, SeedAloneDecidesTheDraws) {
    Random::InitState(7);
    int a1 = Random::Range(0, 1000);
    float a2 = Random::Range(0.0f, 1.0f);
    // An extra draw moves the generator on, so the matches below can come only from seeding again
    // and not from leftover state.
    Random::Range(0, 5);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a1);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), a2);
}

TEST(Random, GoldenDraws) {
    // Pinned: a change here changes every weekly board.
    Random::InitState(12345);
    const int ints[] = {9609, 8076, 5291, 9515, 2086, 7362};
    for (int e : ints) {
        int v = Random::Range(1, 10000);
        EXPECT_EQ(v, e);
    }
    Random::InitState(12345);
    // These are the same draws as the first three integers. For example 0.960953116 of the 9999
    // values starting at 1 gives 1 + 9608 = 9609, so both overloads use up one draw in the same
    // way.
    const float floats[] = {0.960953116f, 0.807619989f, 0.529124737f};
    for (float e : floats) {
        float v = Random::Range(0.0f, 1.0f);
        EXPECT_FLOAT_EQ(v, e);
    }
}

TEST(Random, RangeBounds) {
    Random::InitState(1);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 3), 5);
    for (int i = 0; i < 1000; ++i) {
        // The integer range excludes its upper bound, so -2 to 2 gives -2, -1, 0 or 1; the float
        // range may reach its upper bound.
        int v = Random::Range(-2, 2);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 2);
        float f = Random::Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
}

TEST(Event, RemovalAndAdditionDuringRaise) {
    Event<int> ev;
    std::vector<std::string> calls;
    // Captured by reference, because the first handler is added before the second one's id exists.
    HandlerId second = 0;
    ev.Add([&](int) {
        calls.push_back("first");
        ev.Remove(second);
        ev.Add([&](int) { calls.push_back("late"); });
    });
    second = ev.Add([&](int) { calls.push_back("second"); });
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    ev.Invoke(2);
    // The second raise runs the "late" added during the first. It also adds another "late", which
    // again has to wait for the next raise, so the word appears once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Settings, RoundTripThroughTheFile) {
    Settings::SetString("Stash", "{\"a\":1}");
    Settings::SetInt("n", 42);
    ASSERT_TRUE(Settings::Save());
    Settings::Reset();
    EXPECT_EQ(Settings::GetString("Stash"), "{\"a\":1}");
    EXPECT_EQ(Settings::GetInt("n"), 42);
    EXPECT_FALSE(Settings::HasKey("missing"));
    EXPECT_EQ(Settings::GetString("missing", "def"), "def");
}

TEST(Settings, LeftoverTemporaryFileNeverReplacesTheGoodFile) {
    Settings::SetString("k", "good");
    ASSERT_TRUE(Settings::Save());
    {
        // The stream is a temporary that closes at the end of the statement, so the broken text is
        // on disk before the settings are read again.
        std::ofstream(Settings::FilePath() + ".tmp") << "{\"k\":\"half";
    }
    Settings::Reset();
    EXPECT_EQ(Settings::GetString("k"), "good");
}

TEST(Settings, AValueThatIsNotTextFailsTheSaveAndKeepsTheFile) {
    Settings::SetString("k", "good");
    ASSERT_TRUE(Settings::Save());
    // The byte 0xff cannot occur in UTF-8 text. The save has to fail as a whole and leave the
    // earlier file in place.
    Settings::SetString("k", std::string("bad \xff byte"));
    testsupport::LogCapture log;
    EXPECT_FALSE(Settings::Save());
    EXPECT_EQ(log.errors.size(), 1u);
    Settings::Reset();
    EXPECT_EQ(Settings::GetString("k"), "good");
}

TEST(Settings, UnreadableFileIsKeptAsideAndReported) {
    {
        std::ofstream(Settings::FilePath()) << "not json {";
    }
    testsupport::LogCapture log;
    // The first lookup is what loads the file, so the capture must already be listening here.
    EXPECT_FALSE(Settings::HasKey("k"));
    ASSERT_EQ(log.errors.size(), 1u);
    auto aside = Settings::FilePath() + ".unreadable-1";
    ASSERT_TRUE(fs::exists(aside));
    std::ifstream in(aside);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "not json {");
    Settings::SetString("k", "v");
    ASSERT_TRUE(Settings::Save());
    EXPECT_TRUE(fs::exists(aside));
}

// Needs a file that even its owner cannot move (an immutable file, where the
// file system and the user allow setting one); skipped elsewhere.
TEST(Settings, AnUnreadableFileThatCannotBeMovedIsNeverSavedOver) {
    const std::string file = Settings::FilePath();
    {
        std::ofstream(file) << "not json {";
    }
    if (std::system(("chattr +i '" + file + "' 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "no immutable files here";
    testsupport::LogCapture log;
    EXPECT_FALSE(Settings::HasKey("k"));
    Settings::SetString("k", "v");
    bool saved = Settings::Save();
    // The flag is cleared before the checks, so an ASSERT that returns early cannot leave behind a
    // file that resists deletion.
    std::system(("chattr -i '" + file + "'").c_str());
    EXPECT_FALSE(saved);
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "not json {");
    for (const auto& e : fs::directory_iterator(fs::path(file).parent_path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();  // refused before writing anything
    EXPECT_EQ(log.errors.size(), 2u);
    ASSERT_TRUE(Alerts::Any(AlertKind::SaveFailed));
    EXPECT_NE(Alerts::All().back().text.find("cannot be read and could not be moved aside"), std::string::npos);
}
