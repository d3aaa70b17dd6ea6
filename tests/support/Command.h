#pragma once
#include <string>

namespace testsupport {

struct CommandRun {
    int status = -1;  // the exit code; -1 when it did not start or did not exit normally
    std::string out;  // what it wrote on stdout (add 2>&1 to the command line for stderr too)
};

// Runs a shell command line to its end.
CommandRun RunCommand(const std::string& cmd);

// A program of the same build as the running test, which sits in <build>/tests/:
// BuiltProgram("app/kestrelmoor") is <build>/app/kestrelmoor.
std::string BuiltProgram(const std::string& relative);

}  // namespace testsupport
