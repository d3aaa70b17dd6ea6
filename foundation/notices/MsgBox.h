#pragma once
// Notices and the yes/no dialogs of the message box.
//
// A notice is a row of "通知表" picked by its identifier, formatted with the
// arguments, queued, and shown one at a time: each 0.3 s after the one before
// (a timer on the shown notice's text), at once when the queue is idle.
// The dialogs are panels under "msg_box" on the message canvas.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/notices/TextFormat.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/SceneObject.h"
#include "platform/timer/Timer.h"

class RuneStone;
class RuneItemUI;

// The rune-stone upgrade dialog on the panel "panel_iteminfo"; the meta screens
// give it its body (RuneUpUI).
class IRuneUpUI : public engine::Component {
public:
    // Fills the dialog for a stone and its collection cell and keeps both.
    virtual void Reset(std::shared_ptr<RuneStone> stone, RuneItemUI* ui) = 0;
};

class MsgBox {
public:
    // Scene names the message box looks for.
    static constexpr std::string_view CANVAS = "canvas_big";
    static constexpr std::string_view BOX = "msg_box";
    static constexpr std::string_view SPACING_TIMER_CHILD = "txt_1";
    static constexpr float SPACING = 0.3f;

    struct NoticeInfo {
        ConfigRead::Row entity = nullptr;
        std::string text;
    };
    struct NoticeText {
        std::string label;  // path of a text object under the panel
        std::string text;
    };

    // Queues the notice `id`; with no arguments its content is shown verbatim.
    // Logs the line "notice <id>: <text>". An identifier without a row logs an
    // error and shows nothing.
    static void Show(std::string_view id, const std::vector<TextArg>& args);
    template <class... A>
    static void Show(std::string_view id, const A&... args) {
        Show(id, std::vector<TextArg>{TextArg(args)...});
    }
    // Shows the next queued notice, or marks the queue idle.
    static void Show();
    // The anchor of that name, found in the scene on first use and remembered.
    static engine::SceneObject* GetNoticeParent(const std::string& name);

    // "panel_custom": title and description, confirm and cancel actions.
    static void ShowNorConfirm(const std::string& title, const std::string& desc, std::function<void()> confirm,
                               std::function<void()> onCancel = {});
    // "panel_battlestart": a null text keeps the line the panel has.
    static void ShowEnterBattleConfirm(std::optional<std::string> msg, std::optional<std::string> msg2,
                                       std::optional<std::string> msg3);
    static void ShowConfirm(const std::string& panelName, const std::vector<NoticeText>& notices,
                            std::function<void()> onConfirm, std::function<void()> onCancel = {});
    // "panel_iteminfo": blur, fill the dialog, then show it.
    static void ShowRuneUp(std::shared_ptr<RuneStone> stone, RuneItemUI* ui);

    // The queue as it stands (for tests and tools).
    static const std::deque<NoticeInfo>& Queued();
    static bool OnShow();
    static void Reset();

private:
    static engine::SceneObject* FindPanel(std::string_view panelName, engine::SceneObject** box);
    static engine::SceneObject* OpenPanel(std::string_view panelName);
};
