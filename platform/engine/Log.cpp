/*
 * Turns each log call into one string that goes to stderr while echo is on and then to the
 * onMessage listeners; Info and Error both end in Write.
 */
#include "platform/engine/Log.h"

#include <cstdio>

#include "platform/engine/World.h"

namespace engine {
namespace {
struct LogState {
    Event<const std::string&, LogType> onMessage;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
const bool registered = (World::OnReset([] { Log::Reset(); }), true);
}  // namespace

void Log::Write(LogType type, std::string_view text) {
    std::string line(text);
    if (State().echo) std::fprintf(stderr, "%s%s\n", type == LogType::Error ? "[error] " : "", line.c_str());
    State().onMessage.Invoke(line, type);
}
void Log::Info(std::string_view text) { Write(LogType::Info, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }
Event<const std::string&, LogType>& Log::OnMessage() { return State().onMessage; }
void Log::SetEcho(bool on) { State().echo = on; }
// Drops the listeners only; the echo setting stays as SetEcho left it.
void Log::Reset() { State().onMessage.Clear(); }

}  // namespace engine
