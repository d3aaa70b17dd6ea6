/*
 * Vets the data folder before the game starts, moves the log into it, and at the end turns the
 * session's alerts into text and an exit status. The folder check comes first, since the log file
 * is opened inside that folder. A folder that cannot be written raises an alert instead of
 * stopping the start, and that alert later decides the exit status.
 */
#include "app/Startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/engine/Alerts.h"
#include "platform/engine/Log.h"
#include "platform/engine/LogFile.h"
#include "platform/engine/Paths.h"

namespace startup {
namespace {
namespace fs = std::filesystem;

// Writing is tried for real: permissions, read-only mounts and immutable folders all show.
bool Writable(const std::string& folder) {
    std::string probe = folder + "/.kestrelmoor-write-check-" + std::to_string(::getpid());
    // O_EXCL refuses a file that already exists, so the unlink below removes only what this call
    // made.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}
}  // namespace

bool CheckDataFolder(std::string& error) {
    const std::string folder = engine::Paths::PersistentDataPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::file_status st = fs::status(folder, ec);
    if (fs::exists(st) && !fs::is_directory(st)) {
        error = "the data folder \"" + folder + "\" is a file, not a folder";
        return false;
    }
    if (!fs::exists(st)) {
        error = "the data folder \"" + folder + "\" cannot be made (" + ec.message() + ")";
        return false;
    }
    // A folder needs execute permission too, or the files in it cannot be reached by name.
    if (::access(folder.c_str(), R_OK | X_OK) != 0) {
        error = "the data folder \"" + folder + "\" cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    if (!Writable(folder)) {
        std::string text = "progress cannot be saved: " + folder + " is not writable";
        engine::Log::Error(text);
        engine::Alerts::Raise(engine::AlertKind::SaveFailed, text);
    }
    return true;
}

void StartLog(bool toStandardError) {
    if (toStandardError) return;
    std::string problem;
    if (!engine::LogFile::Open(engine::Paths::PersistentDataPath() + "/" + LOG_FILE, engine::LogFile::DEFAULT_LIMIT,
                               problem))
        return;  // the log stays on standard error rather than being lost
    // Only once the file is open, so messages have somewhere to go at every moment.
    engine::Log::SetEcho(false);
}

void TellAlerts() {
    for (const auto& a : engine::Alerts::All()) std::fprintf(stderr, "kestrelmoor: %s\n", a.text.c_str());
}

// A failed save outranks a refused script command: status 1 becomes 3. Ask after the scene is
// unloaded, so that saves made on exit count.
int ExitStatus(int status) { return engine::Alerts::Any(engine::AlertKind::SaveFailed) ? 3 : status; }

}  // namespace startup
