// The talent constellation on a small sky of its own: drawing through pointer
// input on the simulated clock, the confirmation and its placement, the stored
// path shown again, the taps and the star looks.
//
// Frame order, as the engine runs it (FrameLoop.h): fixed steps, then input,
// then per-frame updates and timers. So a pointer event posted for a frame is
// seen by that frame's update (the release) and acted on by the next frame's
// fixed step; frames here are one fixed step long unless a test says otherwise.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../../foundation/FoundationTestUtil.h"
#include "foundation/meta/Talent.h"
#include "foundation/notices/ConfirmUI.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TweenAnim.h"
#include "screens/talent/TalentDrawUI.h"
#include "support/TestWorld.h"

using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr int kRole = 1;

SceneObject* Child(SceneObject* parent, const std::string& name, Vec2 size = {0, 0}) {
    SceneObject* o = engine::Scene::Create(name, parent);
    auto* r = o->AddComponent<engine::UiRect>();
    if (size.x == 0) {
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->size = {0, 0};
    } else {
        r->size = size;
    }
    return o;
}

// A star with the named looks, 60 units square.
void BuildStar(SceneObject& root) {
    root.AddComponent<engine::UiRect>()->size = {60, 60};
    root.AddComponent<engine::Image>();
    auto* star = root.AddComponent<Star>();
    for (const char* name : {Star::IMG_LIT, Star::IMG_TALENT, Star::IMG_DARK, Star::IMG_GLOW, Star::MASK})
        engine::Scene::Create(name, &root);
    SceneObject* talent = root.Find(Star::IMG_TALENT);
    star->imgTalent = engine::ObjectRef(engine::Scene::Create("img_talent", talent));
    star->locked = engine::ObjectRef(engine::Scene::Create("locked", talent));
    star->newGo = engine::ObjectRef(engine::Scene::Create("new", talent));
    star->norTalentLight = {"Test/light"};
    star->goodTalentLight = {"Test/light_good"};
}

class TalentDraw : public ::testing::Test {
protected:
    void SetUp() override {
        _db = ftest::EmptyTables();
        for (int i = 0; i <= 97; ++i) Add("文本表", "text" + std::to_string(i)).Set<std::string>("内容", "");
        Text(16, "Awaken?");
        Text(17, "Awaken, once {0} crystal?");
        Text(18, "Leave dark?");
        Text(19, "No path.");
        Text(97, " (hallow {0})");
        Notice("StarScene_1", "{0} awakened");
        Notice("StarScene_2", "none awakened");
        auto& skill = Add("技能表", "Frost Bolt");
        skill.Set<std::string>("ID", "sk1");
        // Stars 1 to 3 in a row 200 apart, 4 and 5 above and below star 2.
        Role(kRole, {{-200, 0}, {0, 0}, {200, 0}, {0, 200}, {0, -200}});
        AddTalent("t12", "12", kRole, 0, "sk1");
        AddTalent("t23", "23", kRole, 5, "", true);
        AddTalent("t13", "13", kRole, 0, "sk1");
        AddTalent("t123", "123", kRole, 0, "");
        AddTalent("t_any", "", kRole, 0, "");
        AddTalent("t31", "31", kRole, 0, "");
        AddTalent("u1", "1", 2, 0, "");
        engine::Templates::Register("Test/star", &BuildStar);
        engine::Templates::Register("Test/line", [](SceneObject& r) { r.AddComponent<engine::UiRect>()->size = {0, 4}; });
        engine::Templates::Register("Test/light", [](SceneObject& r) { r.AddComponent<engine::UiRect>(); });
        engine::Templates::Register("Test/light_good", [](SceneObject& r) { r.AddComponent<engine::UiRect>(); });
        LocalData::Load();
        engine::Scene::Create("Talent")->AddComponent<Talent>();
        BuildScreen();
        engine::FrameLoop::Step(Dt());  // start steps
        ui->ResetStars();
    }

    void BuildScreen() {
        SceneObject* canvas = engine::Scene::Create("canvas");
        canvas->AddComponent<engine::UiRect>();
        canvas->AddComponent<engine::Canvas>();
        SceneObject* screen = Child(canvas, "talent");
        ui = screen->AddComponent<TalentDrawUI>();
        ui->panelLines = engine::ObjectRef(Child(screen, "lines"));
        ui->panelStars = engine::ObjectRef(Child(screen, "stars"));
        ui->panelLights = engine::ObjectRef(Child(screen, "lights"));
        ui->starAsset = {"Test/star"};
        ui->lineAsset = {"Test/line"};
        SceneObject* btns = Child(screen, "btns", {100, 40});
        for (const char* id : {"out", "back"}) {
            auto* t = btns->AddComponent<engine::TweenAnim>();
            t->id = id;
            t->to = std::string(id) == "out" ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 1};
            t->duration = 0.01f;
            t->autoPlay = false;
        }
        btns->SetActive(false);
        ui->panelBtns = engine::ObjectRef(btns);
        SceneObject* d1 = engine::Scene::Create("desc", screen);
        SceneObject* d2 = engine::Scene::Create("desc2", screen);
        d1->SetActive(false);
        d2->SetActive(false);
        ui->descGo = engine::ObjectRef(d1);
        ui->descGo2 = engine::ObjectRef(d2);
        ui->tname = engine::Scene::Create("name", screen)->AddComponent<engine::Text>();
        ui->desc = engine::Scene::Create("body", screen)->AddComponent<engine::Text>();
        ui->playerId = kRole;

        // The confirm dialog, as the message canvas holds it.
        SceneObject* big = engine::Scene::Create("canvas_big");
        SceneObject* box = engine::Scene::Create("msg_box", big);
        SceneObject* panel = engine::Scene::Create("panel_custom", box);
        dialog = panel->AddComponent<ConfirmUI>();
        SceneObject* txt = engine::Scene::Create("txt", panel);
        engine::Scene::Create("txt_1", txt)->AddComponent<engine::Text>();
        engine::Scene::Create("txt_2", txt)->AddComponent<engine::Text>();
        box->SetActive(false);
    }

    tabledb::Row& Add(std::string_view table, std::string name) { return ftest::AddRow(*_db, table, std::move(name)); }
    void Text(int idx, const std::string& text) {
        _db->GetTable("文本表").RowAt(idx).Set<std::string>("内容", text);
    }
    void Notice(const std::string& id, const std::string& text) {
        auto& r = Add("通知表", id);
        r.Set<std::string>("ID", id);
        r.Set<std::string>("内容", text);
    }
    void Role(int id, std::vector<Vec2> stars) {
        auto& r = Add("角色表", "role" + std::to_string(id));
        r.Set<int32_t>("ID", id);
        r.Set<std::vector<Vec2>>("星星坐标", std::move(stars));
    }
    void AddTalent(const std::string& id, const std::string& ident, int role, int level, const std::string& skill,
                bool top = false) {
        auto& r = Add("天赋表", "name of " + id);
        r.Set<std::string>("ID", id);
        r.Set<std::string>("标识符", ident);
        r.Set<int32_t>("角色ID", role);
        r.Set<int32_t>("激活等级", level);
        r.Set<std::string>("所属技能", skill);
        r.Set<std::string>("描述", "what " + id + " does");
        r.Set<bool>("极品天赋", top);
    }

    static float Dt() { return engine::GameTime::FixedDeltaTime(); }
    // One frame whose input step delivers `input`.
    static void InputFrame(std::function<void()> input, float dt = Dt()) {
        engine::FrameLoop::PostInput(std::move(input));
        engine::FrameLoop::Step(dt);
    }
    static void Frames(int n) { testsupport::Frames(n, Dt()); }

    Star* S(const std::string& id) const { return ui->StarById(id); }
    static Vec2 Centre(SceneObject* o) {
        engine::Layout::SyncAll();
        return engine::Layout::ScreenRect(o->GetComponent<engine::UiRect>()).Center();
    }
    Vec2 At(const std::string& id) const { return Centre(S(id)->Owner()); }
    Vec2 Between(const std::string& a, const std::string& b) const { return (At(a) + At(b)) * 0.5f; }

    void Press(const std::string& id) {
        Vec2 p = At(id);
        InputFrame([p] { engine::EventSystem::PointerDown(p); });
    }
    void MoveTo(Vec2 p) {
        InputFrame([p] { engine::EventSystem::PointerMove(p); });
    }
    void Release() {
        InputFrame([] { engine::EventSystem::PointerUp(engine::Input::MousePosition()); });
        Frames(1);  // the fixed step that acts on the release
    }
    // Press the first star and drag through the others, a frame in the gap
    // between each two and a frame on each star; then release.
    void Draw(const std::vector<std::string>& path) {
        Press(path[0]);
        for (size_t i = 1; i < path.size(); ++i) {
            MoveTo(Between(path[i - 1], path[i]));
            MoveTo(At(path[i]));
        }
        Release();
    }
    void Confirm() {
        ui->Confirm();
        dialog->OnConfirm();
    }
    std::string DialogText(const char* which) const {
        return dialog->Owner()->Find(std::string("txt/") + which)->GetComponent<engine::Text>()->text;
    }
    static bool Shown(SceneObject* o) { return o && o->ActiveSelf(); }
    static bool Shown(Star* s, const char* child) { return s->Owner()->Find(child)->ActiveSelf(); }

    // The placement by the rule, from the path alone: the active list and the
    // path's stars each shuffled by one reseeded draw per index.
    static void Shuffle(std::vector<std::string>& v, int& seed) {
        int n = static_cast<int>(v.size());
        for (int i = 0; i < n; ++i) {
            engine::Random::InitState(seed);
            int j = engine::Random::Range(0, n);
            seed = static_cast<int>(static_cast<uint32_t>(seed) + 1u);
            std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(j)]);
        }
    }
    static OrderedMap<std::string, std::string> Expected(std::vector<std::string> active, std::vector<std::string> path,
                                                         int seed) {
        Shuffle(active, seed);
        Shuffle(path, seed);
        OrderedMap<std::string, std::string> m;
        for (size_t i = 0; i < active.size() && i < path.size(); ++i) m.insert_or_assign(path[i], active[i]);
        return m;
    }

    StashSave& Stash() { return *LocalData::stash; }
    // The sky has no notice anchors; only the screen's own errors count.
    static bool ScreenErrors(const testsupport::LogCapture& log) {
        for (auto& e : log.errors)
            if (e.find("TalentDrawUI") != std::string::npos) return true;
        return false;
    }

    tabledb::Database* _db = nullptr;
    TalentDrawUI* ui = nullptr;
    ConfirmUI* dialog = nullptr;
};

TEST(TalentDrawRules, PathTextSeedAndAngles) {
    EXPECT_EQ(TalentDrawUI::PathString({"3", "1", "12"}), "3112");
    struct Seed {
        const char* path;
        int role;
        int32_t seed;
    } seeds[] = {
        {"3112", 1, 103112},
        {"", 2, 200000},  // nothing drawn reads 0
        {"2147483647", 0, 2147483647},
        {"2147483648", 0, INT32_MIN},          // past the int range: wraps
        {"12345678910", 3, -538922978},        // 12345678910 mod 2^32 = 3755744318, as int32 -539222978, + 300000
        {"2147483647", 1, -2147383649},        // the role's part wraps too
    };
    for (const auto& c : seeds) EXPECT_EQ(TalentDrawUI::PlacementSeed(c.path, c.role), c.seed) << c.path;

    struct Angle {
        engine::Vec3 from, to;
        float deg;
    } angles[] = {
        {{10, 0, 0}, {0, 0, 0}, 0},    {{0, 10, 0}, {0, 0, 0}, 90},  {{0, -10, 0}, {0, 0, 0}, -90},
        {{-10, 0, 0}, {0, 0, 0}, 180}, {{5, 5, 0}, {5, 5, 0}, 0},  // a zero vector is 0, not NaN
        {{0, 0, 0}, {10, 10, 0}, -135},
    };
    for (const auto& a : angles) EXPECT_NEAR(TalentDrawUI::Angle360(a.from, a.to), a.deg, 1e-4) << a.deg;
}

TEST(TalentDrawRules, IdentifiersMatchTheirCharactersInOrder) {
    struct Case {
        const char* identifier;
        const char* path;
        bool match;
    } cases[] = {
        {"135", "135", true},  {"135", "1435", true}, {"135", "13125", true}, {"135", "531", false},
        {"135", "153", false}, {"135", "31125", false}, {"", "", true},      {"", "42", true},
        {"1", "", false},
        // Characters of the pattern language stand for themselves.
        {"1.3", "123", false}, {"1+", "11", false},  {"(", "1", false},     {"1|9", "9", false},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases)
        EXPECT_EQ(TalentDrawUI::IdentifierMatches(c.identifier, c.path), c.match) << c.identifier << " in " << c.path;
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(TalentDraw, APathDrawnWithThePointerIsConfirmedPlacedAndStored) {
    Stash().talents.insert("t31");  // the role's, not on this path: lost
    Stash().talents.insert("u1");   // another role's: kept
    testsupport::LogCapture log;
    Draw({"1", "2", "3"});
    EXPECT_FALSE(ui->OnDraw());
    EXPECT_EQ(ui->Ids(), (std::vector<std::string>{"1", "2", "3"}));
    ASSERT_EQ(ui->Lines().size(), 2u);
    SceneObject* first = ui->Lines()[0].Get();
    EXPECT_EQ(first->GetComponent<engine::UiRect>()->size.x, 210);  // 200 apart, 10 more
    EXPECT_EQ(first->LocalPosition(), (engine::Vec3{-100, 0, 0}));
    EXPECT_NEAR(first->LocalEulerAngles().z, 180, 1e-4);  // from the earlier star to the later
    EXPECT_EQ(ui->Drawing(), nullptr);
    EXPECT_TRUE(Shown(ui->panelBtns.Get()));
    EXPECT_TRUE(Shown(S("1"), Star::IMG_LIT) && !Shown(S("1"), Star::MASK));
    EXPECT_TRUE(Shown(S("3"), Star::MASK));
    EXPECT_TRUE(Shown(S("4"), Star::IMG_DARK));
    EXPECT_FALSE(Stash().GetLinesById(kRole));  // nothing stored before the confirmation

    ui->Confirm();
    EXPECT_EQ(DialogText("txt_1"), "Awaken?");
    EXPECT_EQ(DialogText("txt_2"), "Awaken, once 1000 crystal?");
    dialog->OnConfirm();
    // Five talents match "123"; three stars take three of them.
    auto expected = Expected({"t12", "t23", "t13", "t123", "t_any"}, {"1", "2", "3"}, 100123);
    EXPECT_EQ(ui->TalentStars(), expected);
    EXPECT_TRUE(log.Has("notice StarScene_1: 3 awakened"));
    EXPECT_TRUE(log.Has("存在天赋：t123, 标识符：123"));
    EXPECT_FALSE(log.Has("存在天赋：t31"));
    int owned = 0;
    for (const char* t : {"t12", "t23", "t13", "t123", "t_any"}) {
        bool placed = false;
        for (auto& [star, talent] : expected) placed = placed || talent == t;
        EXPECT_EQ(Stash().talents.contains(t), placed) << t;
        owned += placed;
    }
    EXPECT_EQ(owned, 3);
    EXPECT_FALSE(Stash().talents.contains("t31"));
    EXPECT_TRUE(Stash().talents.contains("u1"));
    for (auto& [star, talent] : expected) EXPECT_EQ(S(star)->talentLight(), talent);

    // Stored at once, per role; the next visit draws it again.
    LocalData::Reset();
    LocalData::Load();
    ASSERT_TRUE(Stash().GetLinesById(kRole));
    EXPECT_EQ(*Stash().GetLinesById(kRole), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(*Stash().GetStarsById(kRole), expected);
    ui->ResetStars();
    Frames(1);
    EXPECT_TRUE(ui->Ids().empty());
    EXPECT_EQ(ui->Lines().size(), 2u);
    for (auto& [star, talent] : expected) EXPECT_EQ(S(star)->talentLight(), talent);

    // The same path again places the same way.
    Draw({"1", "2", "3"});
    Confirm();
    EXPECT_EQ(ui->TalentStars(), expected);
}

TEST_F(TalentDraw, StarsThatMayNotJoinAreRefusedSilently) {
    Press("1");
    MoveTo(Between("1", "2"));
    MoveTo(At("2"));
    // Back into star 1, already on the path; a second finger pressing star 4.
    MoveTo(Between("1", "2"));
    MoveTo(At("1"));
    ui->StartDraw(S("4"));  // as a press on star 4
    EXPECT_EQ(ui->Ids(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ui->Lines().size(), 1u);
    EXPECT_EQ(ui->LastStar(), S("2"));
    EXPECT_TRUE(ui->OnDraw() && ui->OnMouseDown());

    struct Case {
        const char *sid, *eid, *enterAs, *endAs;
        bool legal;
    } cases[] = {
        {"1", "1", "", "", false},   // to itself
        {"1", "2", "", "", true},    // a fresh star
        {"1", "2", "", "2", true},   // arrived at before, from elsewhere
        {"2", "2", "", "2", false},
        {"1", "2", "2", "", false},  // a segment already leaves it
        {"1", "2", "2", "2", false}, // passed through
    };
    Star& probe = *S("5");
    for (const auto& c : cases) {
        probe.enterAsId = c.enterAs;
        probe.endAsId = c.endAs;
        EXPECT_EQ(probe.Legal(c.sid, c.eid), c.legal) << c.sid << "->" << c.eid << " " << c.enterAs << "/" << c.endAs;
    }
}

TEST_F(TalentDraw, ADrawingReleasedOnItsFirstStarStoresOneStarAndNoTalent) {
    Stash().talents.insert("t12");
    Press("1");
    MoveTo(Between("1", "2"));
    Release();
    EXPECT_TRUE(Shown(S("1"), Star::IMG_DARK));
    EXPECT_TRUE(ui->Links().empty());
    EXPECT_EQ(ui->Ids(), (std::vector<std::string>{"1"}));
    testsupport::LogCapture log;
    ui->Confirm();
    EXPECT_EQ(DialogText("txt_1"), "Leave dark?");
    EXPECT_EQ(DialogText("txt_2"), "No path.");
    dialog->OnConfirm();
    EXPECT_TRUE(log.Has("notice StarScene_2: none awakened"));
    EXPECT_FALSE(Stash().talents.contains("t12"));
    EXPECT_EQ(*Stash().GetLinesById(kRole), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(Stash().GetStarsById(kRole)->empty());
    ui->ResetStars();
    EXPECT_TRUE(ui->Lines().empty());
}

// Confirming with nothing drawn (the stored path only shown): the dialog asks
// about an empty path, and the confirmation clears the role's path and
// talents from the store and from the screen.
TEST_F(TalentDraw, AConfirmationWithNothingDrawnClearsThePath) {
    Stash().SetTalentData(kRole, {"1", "2", "3"}, ui->AllTalentIds(), {"t12"}, {{"2", "t12"}});
    ui->ResetStars();
    ASSERT_EQ(ui->Lines().size(), 2u);
    testsupport::LogCapture log;
    ui->Confirm();
    EXPECT_EQ(DialogText("txt_1"), "Leave dark?");
    dialog->OnConfirm();
    EXPECT_FALSE(ScreenErrors(log));
    EXPECT_TRUE(log.Has("notice StarScene_2: none awakened"));
    EXPECT_FALSE(Stash().talents.contains("t12"));
    EXPECT_TRUE(Stash().GetLinesById(kRole)->empty());
    EXPECT_TRUE(ui->Lines().empty());
    EXPECT_EQ(S("2")->talentLight(), "");
}

TEST_F(TalentDraw, ATenDigitPathPlacesByItsWrappedSeed) {
    std::vector<Vec2> row;
    for (int i = 0; i < 11; ++i) row.push_back({-750.f + 150.f * static_cast<float>(i), 0});
    Role(2, row);
    AddTalent("u910", "910", 2, 0, "");
    ui->playerId = 2;
    ui->ResetStars();
    testsupport::LogCapture log;
    Draw({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    ASSERT_EQ(TalentDrawUI::PathString(ui->Ids()), "12345678910");
    Confirm();
    EXPECT_FALSE(ScreenErrors(log));
    // "1" and "910" match; seed 12345678910 mod 2^32 read as int32, + 200000.
    auto expected = Expected({"u1", "u910"}, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, -539022978);
    EXPECT_EQ(ui->TalentStars(), expected);
    EXPECT_TRUE(log.Has("notice StarScene_1: 2 awakened"));
}

TEST_F(TalentDraw, RepeatedConfirmationsKeepOneLightTimerPerStar) {
    Draw({"1", "2", "3"});
    Confirm();
    Confirm();
    Confirm();
    for (auto& [star, talent] : ui->TalentStars()) {
        EXPECT_EQ(engine::Timer::CountOf(S(star)->Owner()), 1u) << star;
        EXPECT_TRUE(engine::Timer::IsRunning(S(star)->LightTimer()));
    }
    // One light each at once, then one every 1.5 s: t23 is the top talent.
    SceneObject* lights = ui->panelLights.Get();
    size_t before = lights->ChildCount();
    Frames(static_cast<int>(3.05f / Dt()));
    EXPECT_EQ(lights->ChildCount() - before, 2 * ui->TalentStars().size());
    bool top = false;
    for (SceneObject* l : lights->Children()) top = top || l->Name() == "light_good";
    EXPECT_EQ(top, ui->UnlockIds().contains("t23"));
    ui->DestroyAllLight();
    Frames(1);
    EXPECT_EQ(lights->ChildCount(), 0u);
}

TEST_F(TalentDraw, TheLooseLineFollowsThePointerAndGoesWithAReset) {
    Press("2");
    Vec2 gap = At("2") + Vec2{40, 0};  // 40 to the right of star 2
    MoveTo(gap);
    MoveTo(gap);  // the exit is acted on; the line is placed on the pointer
    SceneObject* loose = ui->Drawing();
    ASSERT_NE(loose, nullptr);
    EXPECT_NEAR(loose->GetComponent<engine::UiRect>()->size.x, 40, 1e-3);  // no extra for the loose line
    EXPECT_NEAR(loose->LocalPosition().x, 20, 1e-3);
    EXPECT_NEAR(loose->LocalEulerAngles().z, 0, 1e-3);  // from the pointer to the star
    engine::ObjectRef held(loose);
    ui->ResetStars();
    Frames(1);
    EXPECT_FALSE(held);
    EXPECT_EQ(ui->Drawing(), nullptr);
}

// Pointer timing: the fixed step acts on the release before the exit, and only
// on what a press recorded.
TEST_F(TalentDraw, PressTimingDecidesBetweenATapAndADrawing) {
    Stash().SetTalentData(kRole, {"1", "2"}, ui->AllTalentIds(), {"t12"}, {{"2", "t12"}});
    ui->ResetStars();
    // Left and released before a fixed step: a tap on star 2.
    Press("2");
    InputFrame([this] {
        engine::EventSystem::PointerMove(Between("2", "3"));
        engine::EventSystem::PointerUp(Between("2", "3"));
    });
    Frames(1);
    EXPECT_FALSE(ui->OnDraw());
    EXPECT_TRUE(Shown(ui->descGo.Get()) && Shown(ui->descGo2.Get()));
    EXPECT_EQ(ui->tname->text, "Frost Bolt · name of t12");
    EXPECT_EQ(ui->desc->text, "what t12 does");
    EXPECT_EQ(S("2")->talentLight(), "t12");  // the stored path still shows

    // The pointer hovered star 1 and jumps to press star 3: the star it left
    // before the press starts no drawing.
    MoveTo(At("1"));
    Press("3");
    Release();
    EXPECT_FALSE(ui->OnDraw());
    EXPECT_EQ(ui->Lines().size(), 1u);

    // Two stars entered before a fixed step: both join, only the first with a
    // segment, and the next line starts from it.
    Press("1");
    MoveTo(Between("1", "4"));
    InputFrame([this] {
        engine::EventSystem::PointerMove(At("4"));
        engine::EventSystem::PointerMove(Between("4", "3"));
        engine::EventSystem::PointerMove(At("3"));
    });
    EXPECT_EQ(ui->Ids(), (std::vector<std::string>{"1", "4", "3"}));
    EXPECT_EQ(ui->Lines().size(), 1u);
    Frames(1);
    EXPECT_EQ(ui->LastStar(), S("4"));
    MoveTo(Between("3", "5"));
    MoveTo(At("5"));
    Release();
    EXPECT_EQ(ui->Ids(), (std::vector<std::string>{"1", "4", "3", "5"}));
    EXPECT_EQ(ui->Lines().size(), 2u);  // 1-4 and 4-5
    Confirm();
    ui->ResetStars();
    EXPECT_EQ(ui->Lines().size(), 3u);  // shown again as 1-4, 4-3, 3-5
}

TEST_F(TalentDraw, ATapOpensTheTalentOnceAndShowsItsLock) {
    Stash().SetTalentData(kRole, {"1", "2", "3"}, ui->AllTalentIds(), {"t23", "t_any"}, {{"2", "t23"}, {"3", "t_any"}});
    ui->ResetStars();
    Star* s = S("2");
    EXPECT_TRUE(Shown(s, Star::IMG_LIT) && Shown(s, Star::IMG_TALENT) && Shown(s, Star::IMG_GLOW));
    EXPECT_FALSE(Shown(s, Star::IMG_DARK) || Shown(s, Star::MASK));
    EXPECT_TRUE(Shown(s->locked.Get()));  // level 5 needed, the role has 0
    EXPECT_TRUE(Shown(s->newGo.Get()));
    EXPECT_FALSE(Shown(S("3")->locked.Get()));
    EXPECT_TRUE(Shown(S("1"), Star::IMG_LIT) && !Shown(S("1"), Star::IMG_TALENT));
    EXPECT_TRUE(Shown(S("4"), Star::IMG_DARK));

    Press("2");
    Release();
    EXPECT_EQ(ui->tname->text, "通用 · name of t23 (hallow 5)");
    EXPECT_EQ(ui->tname->color, TalentDrawUI::TITLE_LOCKED);
    EXPECT_FALSE(Shown(s->newGo.Get()));
    EXPECT_TRUE(Stash().talentUnlock.contains("t23"));
    EXPECT_NE(engine::Settings::GetString(LocalData::STASH_KEY).find("t23"), std::string::npos);
    // A second tap saves nothing: an unsaved change stays out of the store.
    Stash().money->coin = 777;
    Press("2");
    Release();
    EXPECT_EQ(engine::Settings::GetString(LocalData::STASH_KEY).find("777"), std::string::npos);

    Stash().hallows[kRole] = 5;
    Press("2");
    Release();
    EXPECT_EQ(ui->tname->text, "通用 · name of t23");
    EXPECT_EQ(ui->tname->color, TalentDrawUI::TITLE_UNLOCKED);
}

TEST_F(TalentDraw, AStoredPathNamingStarsTheRoleLacksShowsTheRest) {
    Stash().SetTalentData(kRole, {"2", "5", "1", "9"}, ui->AllTalentIds(), {"t12"}, {{"5", "t12"}, {"9", "t13"}});
    testsupport::LogCapture log;
    ui->ResetStars();
    EXPECT_EQ(ui->Lines().size(), 2u);  // 2-5 and 5-1; star 9 is not there
    EXPECT_EQ(S("5")->talentLight(), "t12");
    EXPECT_TRUE(Shown(S("2"), Star::IMG_LIT) && !Shown(S("2"), Star::IMG_TALENT));
    EXPECT_TRUE(Shown(S("3"), Star::IMG_DARK));
    EXPECT_TRUE(log.HasError("names stars the role does not have"));
}

}  // namespace
