/*
 * Copies engine log lines into one file by keeping Write registered on Log::OnMessage between Open
 * and Close. The open file, its listener id and the byte count share one FileState, which Close
 * sets back to defaults. A world reset closes the file too.
 */
#include "platform/engine/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

struct FileState {
    std::FILE* file = nullptr;
    HandlerId handler = 0;
    size_t limit = 0, written = 0;
    bool full = false;
};
FileState& State() {
    static FileState s;
    return s;
}
const bool registered = (World::OnReset([] { LogFile::Close(); }), true);

void Write(const std::string& text, LogType type) {
    FileState& s = State();
    if (!s.file || s.full) return;
    std::string line = (type == LogType::Error ? "[error] " : "") + text + "\n";
    if (s.written + line.size() > s.limit) {
        // With a limit of 100 and 90 bytes written, a 15-byte line would make 105, so the notice
        // takes its place and full blocks later lines, even shorter ones.
        s.full = true;
        line = fmt::format("(the log reached its limit of {} bytes; later lines are left out)\n", s.limit);
    }
    s.written += line.size();
    std::fwrite(line.data(), 1, line.size(), s.file);
    // Flushed line by line, so a crash keeps what led to it.
    std::fflush(s.file);
}

}  // namespace

std::string LogFile::PreviousPath(const std::string& path) {
    std::filesystem::path p(path);
    std::string stem = p.stem().string(), ext = p.extension().string();
    return (p.parent_path() / (stem + ".previous" + ext)).string();
}

bool LogFile::Open(const std::string& path, size_t limit, std::string& problem) {
    Close();
    // Made aside first, so a file that cannot be written leaves the last run's log in place.
    std::string fresh = path + ".new";
    int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!f) {
        // Read before close, which may change errno.
        problem = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, PreviousPath(path), ec);
    // The open descriptor follows the file through the rename, so f goes on writing under the
    // final name.
    std::filesystem::rename(fresh, path, ec);
    if (ec) {
        problem = ec.message();
        std::fclose(f);
        std::filesystem::remove(fresh, ec);
        return false;
    }
    FileState& s = State();
    s.file = f;
    s.limit = limit;
    s.written = 0;
    s.full = false;
    s.handler = Log::OnMessage().Add(&Write);
    return true;
}

void LogFile::Close() {
    FileState& s = State();
    if (!s.file) return;
    // The listener goes before the file is closed, so no log line reaches Write with a closed
    // FILE.
    Log::OnMessage().Remove(s.handler);
    std::fclose(s.file);
    s = FileState{};
}

bool LogFile::IsOpen() { return State().file != nullptr; }

}  // namespace engine
