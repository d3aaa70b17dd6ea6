/*
 * Keeps string settings in memory and stores them as one JSON object on disk. The first access
 * loads the file into a map; getters and setters then work on that map, and changes reach the disk
 * only when Save writes it out whole. A file that cannot be parsed is renamed aside, and if that
 * fails a shared flag makes Save refuse to replace it. A second flag marks a run of failed saves,
 * so the player is alerted once per run. Reset drops the map and both flags, and the next access
 * loads again.
 */
#include "platform/engine/Settings.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/engine/Alerts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/World.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// An empty optional means the file has not been read yet, which differs from a loaded store with
// no keys.
std::optional<std::map<std::string, std::string>>& Loaded() {
    static std::optional<std::map<std::string, std::string>> values;
    return values;
}
// The comma expression exists for its side effect: it registers the reset hook during static
// initialisation, and the constant just gives it a place to run.
const bool registered = (World::OnReset([] { Settings::Reset(); }), true);

// Set when an unreadable file could not be moved aside: saving would overwrite it.
bool& Stuck() {
    // MoveAside sets this from the result of its rename, and Reset clears it.
    static bool stuck = false;
    return stuck;
}

// Set while saves fail, so a failing streak alerts the player once, not at every save.
bool& Failing() {
    static bool failing = false;
    return failing;
}

std::string Folder() { return Paths::PersistentDataPath(); }

// Why a save failed: the developers' line and the player's sentence.
struct Failure {
    std::string log, player;
};

// Takes the error number as a value because the calls made while building the text may change
// errno. Errors with the same remedy for the player share a sentence, while the log keeps the
// exact step and reason.
Failure FromErrno(int err, const std::string& step) {
    std::string folder = Folder();
    std::string log = step + ": " + std::strerror(err);
    switch (err) {
        case EACCES:
        case EPERM:
        case EROFS:
        case ENOENT:
        case ENOTDIR:
            return {log, "progress cannot be saved: " + folder + " is not writable"};
        case ENOSPC:
        case EDQUOT:
            return {log, "progress cannot be saved: the disk holding " + folder + " is full"};
        default:
            return {log, "progress cannot be saved: writing to " + folder + " failed (" + std::strerror(err) + ")"};
    }
}

void Report(const fs::path& file, const Failure& f) {
    Log::Error("settings store '" + file.string() + "' not written: " + f.log);
    // Three failed saves in a row give three log lines and one alert.
    if (!Failing()) Alerts::Raise(AlertKind::SaveFailed, f.player);
    Failing() = true;
}

// Each process writes aside under its own name, so two writers never share a half-written file.
std::string TempName(const fs::path& file) {
    // The form "settings.json.4321.tmp" is what RemoveStaleTemps takes apart, so the two must
    // change together.
    return file.filename().string() + "." + std::to_string(::getpid()) + ".tmp";
}

// A save cut short by a crash leaves its temporary file; a process no longer alive never finishes it.
void RemoveStaleTemps(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(file.parent_path(), ec)) {
        std::string name = e.path().filename().string();
        // The length test comes first so that the subtraction below cannot wrap around. The prefix
        // has 14 characters and the ending 4, so "settings.json.7.tmp" with 19 is the shortest
        // name that passes.
        if (name.size() <= prefix.size() + 4 || name.rfind(prefix, 0) != 0 || !name.ends_with(".tmp")) continue;
        std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        // Nine digits at most fit a long and a 32-bit pid, so stol cannot throw. Digits alone also
        // rule out a minus sign, which kill would take as a process group.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        pid_t pid = static_cast<pid_t>(std::stol(digits));
        // Signal 0 delivers nothing and just tests whether the process exists. ESRCH alone proves
        // it is gone; EPERM means it runs under another user, so its file stays. A file with this
        // process's own number is a leftover too, since Save loads the store before it writes.
        if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) fs::remove(e.path(), ec);
    }
}

void MoveAside(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file.string() + ".unreadable-" + std::to_string(n);
        // A rename would replace an existing file, so earlier copies are stepped over: with -1 and
        // -2 present, this one becomes -3.
        if (fs::exists(aside)) continue;
        std::error_code ec;
        fs::rename(file, aside, ec);
        Stuck() = static_cast<bool>(ec);
        Log::Error("settings store '" + file.string() + "' is unreadable; " +
                   (ec ? "it could not be moved aside (" + ec.message() + "), so nothing will be saved over it"
                       : "kept aside as '" + aside.string() + "'"));
        if (!ec)
            Alerts::Raise(AlertKind::SaveKeptAside, "The saved settings and progress in " + file.string() +
                                                        " could not be read. The file was kept aside as " +
                                                        aside.string() + ", and a new one goes on.");
        return;
    }
}

std::map<std::string, std::string>& Values() {
    auto& v = Loaded();
    if (v) return *v;
    // Set before reading, so whatever the file holds, later calls use this map and do not read or
    // report again until Reset.
    v.emplace();
    fs::path file = Settings::FilePath();
    RemoveStaleTemps(file);
    std::error_code ec;
    if (!fs::exists(file, ec)) return *v;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, bad text yields a discarded value. A file that cannot be opened gives
    // empty text, which fails the same way.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    bool ok = !doc.is_discarded() && doc.is_object();
    // One value that is not a string rejects the whole file, as in {"a": "1", "b": 2}. The check
    // finishes before anything is copied, so the store is never half loaded.
    if (ok)
        for (auto& [k, val] : doc.items()) ok = ok && val.is_string();
    if (!ok) {
        MoveAside(file);
        return *v;
    }
    for (auto& [k, val] : doc.items()) (*v)[k] = val.get<std::string>();
    return *v;
}

// Written aside, flushed, renamed over the old file, and the folder flushed so
// the rename itself survives a power cut. Nothing on failure.
std::optional<Failure> WriteAtomically(const fs::path& file, const std::string& text) {
    // Placed in the same folder because rename cannot cross file systems.
    fs::path tmp = file.parent_path() / TempName(file);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return FromErrno(errno, "cannot create " + tmp.string());
    auto fail = [&](const std::string& step) {
        // Saved first, as close and unlink may overwrite errno.
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return FromErrno(err, step);
    };
    const char* p = text.data();
    size_t left = text.size();
    // write may accept part of the data: if 60 of 100 bytes go out, the loop continues with the
    // remaining 40. An interrupted call is simply repeated.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied for the message.
            if (n == 0) errno = EIO;
            return fail("cannot write " + tmp.string());
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on incomplete contents.
    if (::fsync(fd) != 0) return fail("cannot flush " + tmp.string());
    // Handled apart from fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return FromErrno(err, "cannot close " + tmp.string());
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Failure f = FromErrno(err, "cannot rename " + tmp.string());
        // These codes mean the target itself is in the way, for example a folder named
        // settings.json, so the player's sentence names the file instead of its folder.
        if (err == EISDIR || err == ENOTEMPTY || err == EEXIST || err == EBUSY)
            f.player =
                "progress cannot be saved: " + file.string() + " cannot be replaced (" + std::strerror(err) + ")";
        return f;
    }
    // The new file is already in place from here on. A failure below means that the rename may not
    // survive a power cut, not that the old contents are back.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return FromErrno(errno, "cannot open the folder to flush it");
    // Some file systems cannot flush a folder (EINVAL); the rename is as durable there as it gets.
    bool synced = ::fsync(dir) == 0 || errno == EINVAL;
    int err = errno;
    ::close(dir);
    if (!synced) return FromErrno(err, "cannot flush the folder");
    return std::nullopt;
}

}  // namespace

std::string Settings::FilePath() { return (fs::path(Paths::PersistentDataPath()) / "settings.json").string(); }

bool Settings::HasKey(const std::string& key) { return Values().count(key) > 0; }

std::string Settings::GetString(const std::string& key, const std::string& def) {
    auto& v = Values();
    auto it = v.find(key);
    return it == v.end() ? def : it->second;
}

// Changes memory only; without a later Save the value is lost at exit or Reset.
void Settings::SetString(const std::string& key, const std::string& value) { Values()[key] = value; }

int Settings::GetInt(const std::string& key, int def) {
    auto s = GetString(key, "");
    if (s.empty()) return def;
    try {
        size_t used = 0;
        int v = std::stoi(s, &used);
        // The whole text must be a number: "12abc" stops after 2 of 5 characters and gives def.
        // Text with no number or one too large for int throws and ends the same way.
        return used == s.size() ? v : def;
    } catch (...) {
        return def;
    }
}

void Settings::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }
void Settings::DeleteKey(const std::string& key) { Values().erase(key); }
void Settings::DeleteAll() { Values().clear(); }

bool Settings::Save() {
    nlohmann::json doc = nlohmann::json::object();
    // Reading Values must come before the Stuck test, because a first load here is what may set
    // that flag.
    for (auto& [k, v] : Values()) doc[k] = v;
    fs::path file = FilePath();
    if (Stuck()) {
        Report(file, {"the unreadable file is still in its place",
                      "progress cannot be saved: " + file.string() +
                          " cannot be read and could not be moved aside, so it is not written over"});
        return false;
    }
    std::string text;
    try {
        // Turned into text before any file is opened, so a bad string leaves the disk untouched.
        text = doc.dump(1);
    } catch (const nlohmann::json::exception& e) {  // a key or value that is not UTF-8 text
        Report(file, {e.what(), "progress cannot be saved: it holds a text that is not valid UTF-8"});
        return false;
    }
    if (auto failure = WriteAtomically(file, text)) {
        Report(file, *failure);
        return false;
    }
    // Ends the failing run, so the next failure alerts the player again.
    Failing() = false;
    return true;
}

void Settings::Reset() {
    // Changes not yet saved are dropped with the map.
    Loaded().reset();
    Stuck() = false;
    Failing() = false;
}

}  // namespace engine
