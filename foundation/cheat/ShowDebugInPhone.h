#pragma once
// The on-device log viewer: while enabled it keeps every log message, writes
// each to "outLog.txt" in the persistent data folder (a frame at a time) and
// draws the kept messages when open.
#include <string>
#include <vector>

#include "foundation/cheat/logdata.h"
#include "platform/engine/Event.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

class ShowDebugInPhone : public engine::Component {
public:
    std::vector<logdata> logDatas, errorDatas, warningDatas;
    // Lines waiting to be written.
    static std::vector<std::string> mWriteTxt;
    // Scroll positions of the three lists.
    engine::Vec2 uiLog{}, uiError{}, uiWarning{};
    bool open = false, showLog = true, showError = true, showWarning = true;
    std::string outpath;

    // The drawing pass (immediate-mode labels of the kept messages).
    void OnGUI();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    void OnMessage(const std::string& text, engine::LogType type);
    void WriteQueued();
    engine::HandlerId _listener = 0;
    bool _writeFailed = false;
};
