#pragma once
// One captured log message of the on-device log viewer.
#include <string>

class logdata {
public:
    std::string output;  // the message
    std::string stack;   // its stack trace

    static logdata Init(const std::string& o, const std::string& s);
    // Draws output, then stack, as two labels in the current layout.
    void Show() const;
};
