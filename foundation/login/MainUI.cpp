/*
 * Requests the notification count on a repeating timer and turns the answers into a badge that is
 * on or off. The request itself returns nothing: the count arrives through the SDK callback as
 * text, which OnCommunity hands to ParseCount.
 */
#include "foundation/login/MainUI.h"

#include <cctype>
#include <charconv>
#include <climits>

#include "foundation/login/PlatformHelper.h"
#include "platform/engine/Log.h"
#include "platform/sdk/PlatformSdk.h"

void MainUI::OnStart() {
    _poll = engine::Timer::Attach(Owner(), POLL_SECONDS, [] { PlatformHelper::FetchNotification(); }, true);
    // The SDK keeps the handler after this screen is gone; the handle then reads null.
    engine::Handle<MainUI> self(this);
    PlatformHelper::SetCallback([self](int code, const std::string& msg) {
        if (MainUI* ui = self.Get()) ui->OnCommunity(code, msg);
    });
}

// Blanks around the number and one leading plus are dropped first, because from_chars accepts
// neither: " +5 " gives 5, while "12a" stops before the end and gives none.
std::optional<long long> MainUI::ParseCount(const std::string& msg) {
    size_t b = 0, e = msg.size();
    while (b < e && std::isspace(static_cast<unsigned char>(msg[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(msg[e - 1]))) --e;
    if (b < e && msg[b] == '+') ++b;
    if (b == e) return std::nullopt;
    long long v = 0;
    auto [p, ec] = std::from_chars(msg.data() + b, msg.data() + e, v);
    if (p != msg.data() + e) return std::nullopt;
    // The digits were read to the end but do not fit, so the sign picks the nearest limit; an
    // oversized positive count still lights the badge.
    if (ec == std::errc::result_out_of_range) return msg[b] == '-' ? LLONG_MIN : LLONG_MAX;
    if (ec != std::errc()) return std::nullopt;
    return v;
}

void MainUI::OnCommunity(int code, const std::string& msg) {
    if (code == sdk::COMMUNITY_CLOSED) {
        ShowNotice(false);
    } else if (code == sdk::COMMUNITY_NOTIFICATION_COUNT) {
        std::optional<long long> n = ParseCount(msg);
        // A count that is no number says nothing: the badge stays as it is.
        if (!n) {
            engine::Log::Error("MainUI: notification count '" + msg + "' is not a whole number");
            return;
        }
        ShowNotice(*n > 0);
    }
}

void MainUI::OpenCommunityPanel() {
    PlatformHelper::OpenCommunity();
    ShowNotice(false);
}

void MainUI::ShowNotice(bool on) {
    if (engine::SceneObject* badge = communityNotice.Get()) badge->SetActive(on);
}
