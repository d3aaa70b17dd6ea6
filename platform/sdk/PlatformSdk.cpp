/*
 * Answers login, community and notification requests from a JSON settings file and keeps its state
 * in one struct. Answers arrive synchronously, inside the call that asks: login reports to the
 * registered listener, while closing the panel and fetching the count report to the community
 * callback. Both must be registered beforehand, because an answer without a receiver is dropped. A
 * successful login stores the token that opening the community requires; opening builds a canvas
 * in the scene, and closing removes it before calling back.
 */
#include "platform/sdk/PlatformSdk.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/World.h"
#include "platform/engine/geometry/Screen.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace sdk {
namespace {

struct State {
    bool initialised = false;
    std::string clientId;
    bool region = false;
    // Not owned: the listener must stay alive until another one, or null, is set in its place.
    ILoginListener* listener = nullptr;
    std::optional<AccessToken> token;
    // Counts every login call, refused ones included, and selects the scripted outcome.
    int attempts = 0;
    std::vector<std::string> lastPermissions;
    bool autoRotate = false;
    bool communityOpen = false;
    Orientation orientation = Orientation::Portrait;
    Platform::CommunityCallback communityCallback;
    engine::Handle<engine::SceneObject> panel;
};
State& S() {
    static State s;
    return s;
}
// The comma expression registers the hook while this constant is initialised, so a world reset
// clears the state here too.
const bool registered = (engine::World::OnReset([] { Platform::Reset(); }), true);

// What the platform answers, read anew from the settings file.
struct Script {
    std::string clientId;
    // These defaults apply when the file or a key is missing: login succeeds and the count is "0".
    std::vector<std::string> login{"success"};
    std::string loginError = "login failed";
    std::string notifications = "0";
};

// The script, or the reason it could not be read (reported once per read).
std::optional<Script> ReadScript(std::string& problem) {
    Script sc;
    std::string path = Platform::SettingsPath();
    std::error_code ec;
    // The error-code overload does not throw; a failed check returns false and so counts as a
    // missing file, which gives the defaults.
    if (!std::filesystem::exists(path, ec)) return sc;
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions switched off, a syntax error gives a discarded value, which is tested below.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    auto bad = [&](const std::string& why) {
        problem = "platform settings '" + path + "' " + why;
        engine::Log::Error("sdk: " + problem);
        return std::nullopt;
    };
    if (doc.is_discarded() || !doc.is_object()) return bad("are not a JSON object");
    if (doc.contains("clientId")) {
        if (!doc["clientId"].is_string()) return bad("have a \"clientId\" that is not a string");
        sc.clientId = doc["clientId"].get<std::string>();
    }
    if (doc.contains("login")) {
        const auto& l = doc["login"];
        std::vector<std::string> outcomes;
        if (l.is_string()) outcomes.push_back(l.get<std::string>());
        else if (l.is_array())
            for (const auto& o : l) outcomes.push_back(o.is_string() ? o.get<std::string>() : "");
        else
            return bad("have a \"login\" that is neither an outcome nor a list of outcomes");
        // Login relies on at least one outcome when it computes the last index.
        if (outcomes.empty()) return bad("have an empty \"login\" list");
        for (const auto& o : outcomes)
            if (o != "success" && o != "error" && o != "cancel")
                return bad("have a login outcome other than \"success\", \"error\" or \"cancel\"");
        sc.login = std::move(outcomes);
    }
    if (doc.contains("loginError")) {
        if (!doc["loginError"].is_string()) return bad("have a \"loginError\" that is not a string");
        sc.loginError = doc["loginError"].get<std::string>();
    }
    if (doc.contains("notifications")) {
        const auto& n = doc["notifications"];
        // A text is passed on as it is, whereas a number must be whole and not negative: 3 becomes
        // "3", but 3.5 and -1 are refused.
        if (n.is_string()) sc.notifications = n.get<std::string>();
        else if (n.is_number_integer() && n.get<int64_t>() >= 0) sc.notifications = std::to_string(n.get<int64_t>());
        else return bad("have a \"notifications\" that is neither a whole number of at least 0 nor a text");
    }
    return sc;
}

// A token that says nothing about the account; unique per login of a run.
AccessToken MakeToken(int attempt) {
    std::ostringstream t;
    // For client "abc" and attempt 10, this hashes "abc#10" and writes the hash in hexadecimal
    // followed by "a", the attempt in the same base.
    t << std::hex << std::hash<std::string>{}(S().clientId + "#" + std::to_string(attempt)) << attempt;
    return AccessToken(t.str());
}

void Answer(const std::function<void(ILoginListener&)>& f) {
    if (ILoginListener* l = S().listener) f(*l);
}

// The panel's objects. Gone with the scene (application shutdown), it counts
// as closed without a callback: the game is leaving.
class CommunityPanelView : public engine::Component {
protected:
    void OnDestroy() override {
        if (S().panel.Get() == Owner()) {
            S().panel = {};
            S().communityOpen = false;
        }
    }
};

engine::SceneObject* PanelRect(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
    engine::SceneObject* o = engine::Scene::Create(name, parent);
    auto* r = o->AddComponent<engine::UiRect>();
    r->anchoredPosition = pos;
    r->size = size;
    return o;
}

engine::Text* PanelText(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos, std::string text, int size) {
    auto* t = PanelRect(parent, name, pos, {900, 70})->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    return t;
}

// The platform draws its panel over the whole app, above every canvas of the
// game, and takes every tap while it is open.
void ShowPanel() {
    // Opening again while the panel exists keeps it, so there is no second canvas.
    if (S().panel.Get()) return;
    engine::Scene::Build build;
    engine::SceneObject* root = engine::Scene::Create(PLATFORM_CANVAS);
    root->SetPersistent();
    root->AddComponent<engine::Canvas>()->sortingOrder = PLATFORM_CANVAS_ORDER;
    auto* r = root->AddComponent<engine::UiRect>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->size = engine::Screen::Size();
    engine::SceneObject* panel = engine::Scene::Create(COMMUNITY_PANEL, root);
    auto* pr = panel->AddComponent<engine::UiRect>();
    pr->anchorMin = {0, 0};
    pr->anchorMax = {1, 1};
    pr->size = {0, 0};
    panel->AddComponent<engine::Image>()->color = {0.08f, 0.09f, 0.12f, 0.96f};
    panel->AddComponent<CommunityPanelView>();
    PanelText(panel, "txt_title", {0, 380}, "Community", 56);
    PanelText(panel, "txt_feed", {0, 200}, "News and posts of other players appear here.", 30);
    engine::SceneObject* close = PanelRect(panel, "btn_close", {0, -380}, {300, 90});
    close->AddComponent<engine::Image>();
    // Uses the public close, so a tap and a call from the game take the same path, callback
    // included.
    close->AddComponent<engine::Button>()->onClick.Add([] { Platform::CloseCommunity(); });
    PanelText(close, "txt", {0, 0}, "Close", 32)->raycastTarget = false;
    S().panel = engine::ObjectRef(root);
}

void HidePanel() {
    engine::SceneObject* root = S().panel.Get();
    // Cleared before the object is destroyed, so that opening again in the same frame builds a new
    // panel instead of keeping the dying one.
    S().panel = {};
    if (!root) return;
    root->SetActive(false);  // gone from the screen now, destroyed at the end of the frame
    engine::Scene::Destroy(root);
}

}  // namespace

// May be called again: it replaces the identifier and region but leaves the token, the listener
// and the attempt count as they are.
void Platform::Init(const std::string& clientId, bool region) {
    // With no platform behind the stand-in, only a registered id is checked (at login).
    S().initialised = true;
    S().clientId = clientId;
    S().region = region;
}
bool Platform::IsInitialised() { return S().initialised; }
bool Platform::Region() { return S().region; }

void Platform::SetLoginListener(ILoginListener* listener) { S().listener = listener; }

void Platform::Login(LoginType, const std::vector<std::string>& permissions) {
    State& s = S();
    // Counted before any check, so a login refused for want of initialisation or a readable file
    // still uses up its place in the outcome list.
    int attempt = s.attempts++;
    s.lastPermissions = permissions;
    if (!s.initialised) {
        Answer([](ILoginListener& l) { l.OnError("the platform SDK is not initialised"); });
        return;
    }
    std::string problem;
    std::optional<Script> sc = ReadScript(problem);
    if (!sc) {
        Answer([&](ILoginListener& l) { l.OnError(problem); });
        return;
    }
    // A file without an identifier accepts whichever one the game passed.
    if (!sc->clientId.empty() && sc->clientId != s.clientId) {
        Answer([](ILoginListener& l) { l.OnError("unknown client identifier"); });
        return;
    }
    // The last outcome repeats. With "error" then "success", attempt 0 fails, attempt 1 succeeds,
    // and attempt 5 is held at index 1 and succeeds as well.
    const std::string& outcome = sc->login[std::min<size_t>(static_cast<size_t>(attempt), sc->login.size() - 1)];
    if (outcome == "success") {
        s.token = MakeToken(attempt);
        // The token is stored before the listener hears of it, so it can already be queried there.
        // The copy stays valid even if the listener logs out during the call.
        AccessToken copy = *s.token;
        Answer([&](ILoginListener& l) { l.OnSuccess(copy); });
    } else if (outcome == "cancel") {
        Answer([](ILoginListener& l) { l.OnCancel(); });
    } else {
        Answer([&](ILoginListener& l) { l.OnError(sc->loginError); });
    }
}

// The attempt count is kept, so the next login goes on through the outcome list.
void Platform::Logout() { S().token.reset(); }
std::optional<AccessToken> Platform::CurrentAccessToken() { return S().token; }

void Platform::SetCommunityAutoRotate(bool rotates) { S().autoRotate = rotates; }
bool Platform::CommunityAutoRotate() { return S().autoRotate; }

void Platform::OpenCommunity(Orientation orientation) {
    if (!S().token) {
        engine::Log::Error("sdk: the community needs a logged-in account");
        return;
    }
    S().communityOpen = true;
    S().orientation = orientation;
    ShowPanel();
}

void Platform::CloseCommunity() {
    // Makes a repeated close silent: each opening reports at most one close from here.
    if (!S().communityOpen) return;
    S().communityOpen = false;
    HidePanel();
    // The state is already closed and the panel gone, so the callback may open the community
    // again. Calling a local copy lets it also replace the registered callback while it runs.
    if (auto cb = S().communityCallback) cb(COMMUNITY_CLOSED, "");
}

bool Platform::CommunityOpen() { return S().communityOpen; }
Orientation Platform::CommunityOrientation() { return S().orientation; }
void Platform::SetCommunityCallback(CommunityCallback callback) { S().communityCallback = std::move(callback); }

void Platform::FetchNotificationCount() {
    std::string problem;
    std::optional<Script> sc = ReadScript(problem);
    // An unreadable file gives no answer, as a platform out of reach would.
    if (!sc) return;
    // The file is read again for each request, so an edited count shows up at the next fetch.
    if (auto cb = S().communityCallback) cb(COMMUNITY_NOTIFICATION_COUNT, sc->notifications);
}

void Platform::SimulateCommunityEvent(int code, const std::string& msg) {
    // Only forwards the event; even a close code leaves the panel and the open flag unchanged.
    if (auto cb = S().communityCallback) cb(code, msg);
}

const std::vector<std::string>& Platform::LastPermissions() { return S().lastPermissions; }
int Platform::LoginAttempts() { return S().attempts; }

std::string Platform::SettingsPath() { return engine::Paths::PersistentDataPath() + "/platform_sdk.json"; }

// Listener, callback, token and attempt count all go back to their defaults, so the next login
// needs a new Init and starts at the first outcome.
void Platform::Reset() { S() = State{}; }

}  // namespace sdk
