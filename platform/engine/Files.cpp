/*
 * Both ReadAll overloads share one template, which opens the path and appends blocks to the
 * caller's buffer until end of file. Open turns each failure into a reason and -1. ProblemReading
 * does the same opening but reads no bytes, so an error that shows up only while reading is
 * reported by ReadAll alone.
 */
#include "platform/engine/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Because(int err) { return std::string("cannot be read (") + std::strerror(err) + ")"; }

// Opens for reading, or says why not.
int Open(const std::string& path, std::string& problem) {
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) {
        // A missing path may set ec too, so that code is singled out; other errors keep the
        // system's reason, such as a parent that is not a folder.
        problem = ec && ec != std::errc::no_such_file_or_directory ? Because(ec.value()) : "is missing";
        return -1;
    }
    if (fs::is_directory(st)) {
        problem = "is a folder, not a file";
        return -1;
    }
    // Opening a pipe that has no writer would block, so only regular files get as far as open.
    if (!fs::is_regular_file(st)) {
        problem = "is not a regular file";
        return -1;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) problem = Because(errno);
    return fd;
}

template <class Bytes>
bool ReadInto(const std::string& path, Bytes& out, std::string& problem) {
    out.clear();
    int fd = Open(path, problem);
    if (fd < 0) return false;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            problem = Because(errno);
            ::close(fd);
            // A read that fails midway leaves the buffer empty, not half filled.
            out.clear();
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

}  // namespace

std::string Files::ProblemReading(const std::string& path) {
    std::string problem;
    int fd = Open(path, problem);
    if (fd >= 0) ::close(fd);
    return problem;
}

bool Files::ReadAll(const std::string& path, std::string& out, std::string& problem) {
    return ReadInto(path, out, problem);
}

bool Files::ReadAll(const std::string& path, std::vector<unsigned char>& out, std::string& problem) {
    return ReadInto(path, out, problem);
}

}  // namespace engine
