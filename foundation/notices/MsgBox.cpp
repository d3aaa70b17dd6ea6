/*
 * Shows short notices one after another and opens the dialog panels of the message box. Show with
 * an id puts a notice in the queue; Show without arguments takes one out, displays it and starts a
 * spacing timer that calls it again, until the queue is empty. Dialogs bypass the queue: they find
 * their panel in the scene, fill in its texts and hand the actions to its ConfirmUI. Queue, timer
 * and remembered anchors share one State, which a world reset replaces.
 */
#include "foundation/notices/MsgBox.h"

#include <fmt/format.h>

#include "foundation/audio/QvAudioMgr.h"
#include "foundation/context/GameContext.h"
#include "foundation/notices/ConfirmUI.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TweenAnim.h"
#include "platform/vscript/GraphEvents.h"

namespace {

// KINDS is indexed by the notice's 类型, so the order of its entries matters. With replaces set, a
// new notice first clears those still under its anchor.
struct Kind {
    const char* templ;
    const char* anchor;
    bool replaces;
};
constexpr Kind KINDS[] = {{"msg_tip1", "pos_tips_1", false}, {"msg_tip2", "pos_tips_2", false}, {"msg_tip3", "pos_tips_3", true}};

// With found false, the entry records a search that failed, as opposed to an object that was found
// and has since gone.
struct Anchor {
    engine::ObjectRef obj;
    bool found = false;
};

struct State {
    std::deque<MsgBox::NoticeInfo> notices;
    std::map<std::string, Anchor, std::less<>> parants;
    bool onShow = false;
    engine::TimerHandle spacing;
};
State& S() {
    // Allocated and never freed, so the state stays usable while other static objects are
    // destroyed at exit.
    static auto& s = *new State;
    return s;
}
const bool registered = (engine::World::OnReset([] { MsgBox::Reset(); }), true);

void SetText(engine::SceneObject* root, std::string_view path, const std::string& text) {
    engine::SceneObject* o = root ? root->Find(path) : nullptr;
    if (engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

}  // namespace

void MsgBox::Show(std::string_view id, const std::vector<TextArg>& args) {
    (void)registered;
    // The row is looked up before anything is queued, so an unknown id changes nothing in the
    // queue.
    ConfigRead::Row row = ConfigRead::GetEntity("通知表", id);
    if (!row) {
        engine::Log::Error(fmt::format("notice '{}' has no row in 通知表; nothing shown", id));
        return;
    }
    std::string text = row->Get<std::string>("内容");
    // Without arguments the text is used as written and does not pass through the formatter.
    if (!args.empty()) text = TextFormat::Format(text, args);
    engine::Log::Info(fmt::format("notice {}: {}", id, text));
    State& s = S();
    s.notices.push_back({row, std::move(text)});
    // A spacing timer that ended with its notice (a scene change) leaves the queue idle.
    if (!s.onShow || !engine::Timer::IsRunning(s.spacing)) Show();
}

// Each call displays at most one notice. One that cannot be shown is logged and skipped, and the
// loop tries the next at once, without waiting for the spacing. With three queued, the first
// appears now and the other two follow on later timer calls.
void MsgBox::Show() {
    State& s = S();
    while (true) {
        if (s.notices.empty()) {
            // Going idle here is what lets the next queued notice appear immediately.
            s.onShow = false;
            s.spacing = {};
            return;
        }
        s.onShow = true;
        NoticeInfo info = std::move(s.notices.front());
        s.notices.pop_front();

        const int kind = info.entity->Get<int32_t>("类型");
        // The kind comes from table data and is about to index KINDS, so it is checked first.
        if (kind < 0 || kind > 2) {
            engine::Log::Error(fmt::format("notice '{}': kind {} is not 0, 1 or 2; not shown",
                                           info.entity->Get<std::string>("ID"), kind));
            continue;
        }
        const Kind& k = KINDS[kind];
        engine::SceneObject* anchor = GetNoticeParent(k.anchor);
        // Cleared before the new notice is created under the same anchor, or it would be destroyed
        // as well.
        if (k.replaces && anchor) engine::Scene::DestroyChildren(anchor);

        const tabledb::SoundRef sound = info.entity->Get<tabledb::SoundRef>("音效");
        if (sound) QvAudioMgr::inst()->PlaySound(engine::Resources::Load<engine::AudioClip>(sound.name), false, 1);

        auto templ = engine::Resources::Load<engine::TemplateAsset>(std::string("Prefabs/") + k.templ);
        engine::SceneObject* notice = templ ? templ->Instantiate(anchor) : nullptr;
        if (!notice) {
            engine::Log::Error(fmt::format("notice template Prefabs/{} is missing; notice '{}' not shown", k.templ,
                                           info.entity->Get<std::string>("ID")));
            continue;
        }
        SetText(notice, SPACING_TIMER_CHILD, info.text);
        const bool dark = info.entity->Get<int32_t>("颜色") != 0;
        if (auto* o = notice->Find(dark ? "img_black" : "img_light")) o->SetActive(true);

        engine::SceneObject* txt = notice->Find(SPACING_TIMER_CHILD);
        engine::TimerSpec t;
        t.duration = SPACING;
        t.onComplete = [] { MsgBox::Show(); };
        // The timer belongs to the notice's text, or to the notice if that child is absent, so it
        // ends when they are destroyed. The queueing Show therefore checks that the timer still
        // runs instead of relying on onShow alone.
        t.owner = txt ? txt : notice;
        t.pauseWhileHidden = true;
        s.spacing = engine::Timer::Start(t);
        return;
    }
}

// Looks an anchor up by name once and remembers the result, so showing a notice seldom searches
// the scene.
engine::SceneObject* MsgBox::GetNoticeParent(const std::string& name) {
    State& s = S();
    auto it = s.parants.find(name);
    // A remembered anchor that has since gone (a new scene) is looked up again.
    if (it != s.parants.end() && (!it->second.found || it->second.obj)) return it->second.obj.Get();
    engine::SceneObject* o = engine::Scene::FindByName(name, true);
    // A miss is stored too, so the name is not searched again until Reset empties the map.
    s.parants[name] = {o, o != nullptr};
    return o;
}

// When a panel is returned, box is set as well, so callers need to test only the panel. On failure
// box may still be non-null.
engine::SceneObject* MsgBox::FindPanel(std::string_view panelName, engine::SceneObject** box) {
    engine::SceneObject* canvas = engine::Scene::FindByName(CANVAS, true);
    engine::SceneObject* b = canvas ? canvas->Find(BOX) : nullptr;
    engine::SceneObject* panel = b ? b->Find(panelName) : nullptr;
    if (!panel) engine::Log::Error(fmt::format("message box panel '{}' is not in the scene", panelName));
    *box = b;
    return panel;
}

engine::SceneObject* MsgBox::OpenPanel(std::string_view panelName) {
    engine::SceneObject* box = nullptr;
    engine::SceneObject* panel = FindPanel(panelName, &box);
    if (!panel) return nullptr;
    box->SetActive(true);
    panel->SetActive(true);
    // Restarted after activation, so a panel opened a second time plays its animations again.
    engine::TweenAnim::RestartAll(panel);
    return panel;
}

void MsgBox::ShowNorConfirm(const std::string& title, const std::string& desc, std::function<void()> confirm,
                            std::function<void()> onCancel) {
    engine::SceneObject* panel = OpenPanel("panel_custom");
    if (!panel) return;
    SetText(panel, "txt/txt_1", title);
    SetText(panel, "txt/txt_2", desc);
    if (auto* ui = panel->GetComponent<ConfirmUI>()) {
        // Both actions are overwritten even when empty, so one left over from an earlier dialog on
        // this panel cannot run.
        ui->onConfirm = std::move(confirm);
        ui->onCancel = std::move(onCancel);
    }
}

// A text that is not given leaves its label as it stands. The panel's actions are not touched
// here.
void MsgBox::ShowEnterBattleConfirm(std::optional<std::string> msg, std::optional<std::string> msg2,
                                    std::optional<std::string> msg3) {
    engine::SceneObject* panel = OpenPanel("panel_battlestart");
    if (!panel) return;
    if (msg) SetText(panel, "txt/txt_1", *msg);
    if (msg2) SetText(panel, "txt/txt_2", *msg2);
    if (msg3) SetText(panel, "txt/txt_3", *msg3);
}

void MsgBox::ShowConfirm(const std::string& panelName, const std::vector<NoticeText>& notices,
                         std::function<void()> onConfirm, std::function<void()> onCancel) {
    engine::SceneObject* panel = OpenPanel(panelName);
    if (!panel) return;
    // Each label is a path below the panel; one that leads to no text component is ignored.
    for (const auto& n : notices) SetText(panel, n.label, n.text);
    if (auto* ui = panel->GetComponent<ConfirmUI>()) {
        ui->onConfirm = std::move(onConfirm);
        ui->onCancel = std::move(onCancel);
    }
}

// Does not use OpenPanel, because the dialog has to receive its stone before the panel becomes
// active.
void MsgBox::ShowRuneUp(std::shared_ptr<RuneStone> stone, RuneItemUI* ui) {
    engine::SceneObject* box = nullptr;
    engine::SceneObject* panel = FindPanel("panel_iteminfo", &box);
    if (!panel) return;
    if (GameContext::inst) vscript::GraphEvents::Raise(GameContext::inst->graphCamera.Get(), "模糊", {vscript::Value(0.1f)});
    if (auto* dialog = panel->GetComponent<IRuneUpUI>()) dialog->Reset(std::move(stone), ui);
    box->SetActive(true);
    panel->SetActive(true);
    engine::TweenAnim::RestartAll(panel);
}

// Holds only the waiting notices; the one on display has already been taken out.
const std::deque<MsgBox::NoticeInfo>& MsgBox::Queued() { return S().notices; }
bool MsgBox::OnShow() { return S().onShow; }

// Waiting notices are dropped unseen, and the remembered anchors go with them, misses included.
void MsgBox::Reset() { S() = State{}; }
