/*
 * Runs a command through a pipe, draining its output before waiting for the exit, and finds
 * sibling programs from the running binary's path.
 */
#include "support/Command.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace testsupport {

CommandRun RunCommand(const std::string& cmd) {
    CommandRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    int st = ::pclose(p);
    // WEXITSTATUS means something only after a normal exit; a signal gives -1.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string BuiltProgram(const std::string& relative) {
    auto self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / relative).string();
}

}  // namespace testsupport
