#pragma once
// Reading a file whole, with the reason in plain words when it cannot be read:
// a folder where a file belongs or a file without read permission is an
// answer, never an exception.
#include <string>
#include <vector>

namespace engine {

class Files {
public:
    // Why `path` cannot be read as a file ("is missing", "is a folder, not a
    // file", "cannot be read (Permission denied)"); empty when it can.
    static std::string ProblemReading(const std::string& path);
    // The whole file; false, with ProblemReading's kind of reason, when it cannot be read.
    static bool ReadAll(const std::string& path, std::string& out, std::string& problem);
    static bool ReadAll(const std::string& path, std::vector<unsigned char>& out, std::string& problem);
};

}  // namespace engine
