#pragma once
// The log kept in a file: every engine log line goes to the file while it is
// open, as the terminal would show it ("[error] " before errors). Opening
// moves the last run's file aside to PreviousPath, so two runs are kept; each
// file holds at most `limit` bytes of lines, then one closing line saying the
// rest was left out.
#include <cstddef>
#include <string>

namespace engine {

class LogFile {
public:
    static constexpr size_t DEFAULT_LIMIT = size_t{4} << 20;

    // False, with the reason, when the file cannot be opened (nothing moved).
    static bool Open(const std::string& path, size_t limit, std::string& problem);
    static void Close();
    static bool IsOpen();
    // "dir/kestrelmoor.log" -> "dir/kestrelmoor.previous.log".
    static std::string PreviousPath(const std::string& path);
};

}  // namespace engine
