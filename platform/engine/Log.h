#pragma once
// The engine log: two levels, a message event for listeners, stderr by default.
#include <string>
#include <string_view>

#include "platform/engine/Event.h"

namespace engine {

enum class LogType { Info = 0, Error = 1 };

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogType type, std::string_view text);

    // Raised for every line: (text, type).
    static Event<const std::string&, LogType>& OnMessage();
    // Stop or restart the default stderr echo (tests keep their output quiet).
    static void SetEcho(bool on);
    static void Reset();
};

}  // namespace engine
