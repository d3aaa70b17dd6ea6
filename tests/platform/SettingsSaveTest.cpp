// How the settings store reaches the disk: failures reported to the player,
// temporary files per process, and the folder flushed after the rename.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/engine/Alerts.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Settings.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using namespace engine;

// This program's fsync comes before the C library's, so the test sees what the
// store flushes and can make a folder's flush fail.
namespace {
struct Synced {
    std::string path;
    bool folder;
    std::string fileThen;  // settings.json as it stood when the folder was flushed
};
bool g_watch = false;
bool g_failFolders = false;
std::vector<Synced> g_synced;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    if (g_watch) {
        char buf[4096];
        ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
        struct stat st {};
        ::fstat(fd, &st);
        bool folder = S_ISDIR(st.st_mode);
        std::string path(buf, n > 0 ? static_cast<size_t>(n) : 0);
        g_synced.push_back({path, folder, folder ? ReadFile(fs::path(path) / "settings.json") : ""});
        if (folder && g_failFolders) {
            errno = EIO;
            return -1;
        }
    }
    return real(fd);
}

namespace {

std::vector<Alert> Failed() {
    std::vector<Alert> out;
    for (const auto& a : Alerts::All())
        if (a.kind == AlertKind::SaveFailed) out.push_back(a);
    return out;
}

TEST(SettingsSave, AFailedSaveReturnsFalseAndAlertsThePlayerOncePerStreak) {
    using Step = std::function<void(const std::string& dir)>;
    struct Case {
        const char* name;
        Step spoil, mend;
        std::string says;  // after the data folder
    };
    const Case cases[] = {
        {"the data folder lies under a file",
         [](const std::string& dir) {
             fs::remove_all(dir + "/plain");
             std::ofstream(dir + "/plain") << "x";
             Paths::SetPersistentDataPath(dir + "/plain/data");
         },
         [](const std::string& dir) { fs::remove(dir + "/plain"); }, "/plain/data is not writable"},
        {"a folder stands where the file goes",
         [](const std::string& dir) {
             fs::remove_all(dir + "/settings.json");
             fs::create_directories(dir + "/settings.json/x");
         },
         [](const std::string& dir) { fs::remove_all(dir + "/settings.json"); },
         "/settings.json cannot be replaced (Is a directory)"},
    };
    for (const Case& c : cases) {
        testsupport::FreshWorld();
        const std::string dir = testsupport::DataDir();
        Settings::SetString("k", "v");
        c.spoil(dir);
        testsupport::LogCapture log;
        EXPECT_FALSE(Settings::Save()) << c.name;
        EXPECT_FALSE(Settings::Save()) << c.name;
        EXPECT_EQ(log.errors.size(), 2u) << c.name;  // the log has every failure, the player one alert
        ASSERT_EQ(Failed().size(), 1u) << c.name;
        EXPECT_EQ(Failed()[0].text, "progress cannot be saved: " + dir + c.says) << c.name;
        c.mend(dir);
        EXPECT_TRUE(Settings::Save()) << c.name;
        c.spoil(dir);
        EXPECT_FALSE(Settings::Save()) << c.name;
        EXPECT_EQ(Failed().size(), 2u) << c.name;  // a new streak is told again
        for (const auto& e : fs::recursive_directory_iterator(dir))
            EXPECT_NE(e.path().extension(), ".tmp") << c.name << ": " << e.path();  // nothing half-written left
    }
}

TEST(SettingsSave, ATextThatIsNotUtf8IsToldToThePlayer) {
    Settings::SetString("k", std::string("bad \xff byte"));
    EXPECT_FALSE(Settings::Save());
    ASSERT_EQ(Failed().size(), 1u);
    EXPECT_EQ(Failed()[0].text, "progress cannot be saved: it holds a text that is not valid UTF-8");
}

// Two writers never share a temporary file; what a dead one left behind goes.
TEST(SettingsSave, EachProcessWritesAsideUnderItsOwnName) {
    const std::string base = Settings::FilePath();
    const std::string live = base + ".1.tmp";          // process 1 always runs
    const std::string dead = base + ".999999999.tmp";  // above any process id
    std::ofstream(live) << "{\"k\":\"theirs";
    std::ofstream(dead) << "{\"k\":\"half";
    Settings::SetString("k", "mine");
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(ReadFile(live), "{\"k\":\"theirs");
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(base + "." + std::to_string(::getpid()) + ".tmp"));
    Settings::Reset();
    EXPECT_EQ(Settings::GetString("k"), "mine");
}

TEST(SettingsSave, TheFolderIsFlushedAfterTheRename) {
    Settings::SetString("k", "first");
    ASSERT_TRUE(Settings::Save());
    Settings::SetString("k", "second");
    g_synced.clear();
    g_watch = true;
    bool saved = Settings::Save();
    g_watch = false;
    ASSERT_TRUE(saved);
    ASSERT_EQ(g_synced.size(), 2u);
    EXPECT_FALSE(g_synced[0].folder);  // the process's own temporary file
    EXPECT_EQ(g_synced[0].path, Settings::FilePath() + "." + std::to_string(::getpid()) + ".tmp");
    EXPECT_TRUE(g_synced[1].folder);
    EXPECT_EQ(g_synced[1].path, testsupport::DataDir());
    EXPECT_NE(g_synced[1].fileThen.find("second"), std::string::npos);  // renamed before the flush

    // A folder that cannot be flushed is a failed save.
    g_watch = g_failFolders = true;
    saved = Settings::Save();
    g_watch = g_failFolders = false;
    EXPECT_FALSE(saved);
    ASSERT_EQ(Failed().size(), 1u);
    EXPECT_NE(Failed()[0].text.find("progress cannot be saved: writing to " + testsupport::DataDir() + " failed"),
              std::string::npos)
        << Failed()[0].text;
}

TEST(SettingsSave, AnUnreadableFileKeptAsideIsToldToThePlayer) {
    std::ofstream(Settings::FilePath()) << "not json {";
    EXPECT_FALSE(Settings::HasKey("k"));
    ASSERT_EQ(Alerts::All().size(), 1u);
    EXPECT_EQ(Alerts::All()[0].kind, AlertKind::SaveKeptAside);
    EXPECT_NE(Alerts::All()[0].text.find("kept aside as " + Settings::FilePath() + ".unreadable-1"), std::string::npos)
        << Alerts::All()[0].text;
}

}  // namespace
