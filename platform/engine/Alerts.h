#pragma once
// Problems a player must hear about, in plain words (a save that cannot be
// written, a save kept aside as unreadable, a failed login). The log is for
// developers; alerts are what a front end puts in front of the player.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {

enum class AlertKind {
    SaveFailed = 0,     // progress could not be stored
    SaveKeptAside = 1,  // an unreadable save was moved aside; a new one goes on
    Login = 2,          // a failed or cancelled login, with its reason
    Content = 3,        // game data that cannot be read
    Other = 4,
};

struct Alert {
    AlertKind kind;
    std::string text;
};

class Alerts {
public:
    static void Raise(AlertKind kind, std::string_view text);
    // Raised for every alert, after it is recorded.
    static Event<const Alert&>& OnAlert();
    // This world's alerts, oldest first.
    static const std::vector<Alert>& All();
    static bool Any(AlertKind kind);
    static void Reset();
};

}  // namespace engine
