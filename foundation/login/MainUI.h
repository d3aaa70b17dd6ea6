#pragma once
// The main screen's community corner: a badge while the community has new
// notifications (polled once a minute) and the button that opens the panel.
#include <optional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/timer/Timer.h"

class MainUI : public engine::Component {
public:
    static constexpr float POLL_SECONDS = 60.0f;

    // The badge object; set in the scene.
    engine::Handle<engine::SceneObject> communityNotice;

    // Bound to the community button.
    void OpenCommunityPanel();

    // A notification count message as a whole number; none when it is not one.
    static std::optional<long long> ParseCount(const std::string& msg);

protected:
    void OnStart() override;

private:
    void OnCommunity(int code, const std::string& msg);
    void ShowNotice(bool on);
    engine::TimerHandle _poll;
};
