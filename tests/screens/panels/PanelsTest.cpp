// The resource bar and the role detail panel on small tables of their own: the
// bar's counters (0 for a missing record), its refresh on the stash money's
// announcement from its start step until it is destroyed; a role's stats and
// skill buttons for fewer and more skills than buttons; a skill button's
// press and its bounce back on the simulated clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../foundation/FoundationTestUtil.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/Money.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/input/PointerEvents.h"
#include "screens/panels/ResUI.h"
#include "screens/panels/RoleDetailUI.h"
#include "support/TestWorld.h"

using engine::SceneObject;

namespace {

// Makes a child with only a rectangle and a text, enough to stand in for a label of the real
// template. The caller hangs the returned component into the panel's field.
engine::Text* Label(SceneObject* parent, const std::string& name) {
    SceneObject* o = engine::Scene::Create(name, parent);
    o->AddComponent<engine::UiRect>();
    return o->AddComponent<engine::Text>();
}

// A label that is gone reads differently from one that is merely empty, so a failed comparison
// shows which of the two happened.
std::string Shown(const engine::Handle<engine::Text>& t) { return t.Get() ? t.Get()->text : "(gone)"; }

// The bar is built by hand with its four labels attached before the first frame, because its start
// step is what fills them. That step is left to the tests, so each can arrange the money and the
// board state beforehand.
class ResourceBar : public ftest::OnEmptyTables {
protected:
    void SetUp() override {
        // The base class puts up the empty tables, and this must come before the saves are loaded.
        OnEmptyTables::SetUp();
        LocalData::Load();
        bar = engine::Scene::Create("res");
        bar->AddComponent<engine::UiRect>();
        ui = bar->AddComponent<ResUI>();
        ui->crystalText = Label(bar, "crystal");
        ui->coinText = Label(bar, "coin");
        ui->curseDebirsText = Label(bar, "debris");
        ui->stoneText = Label(bar, "stones");
    }
    std::vector<std::string> Counters() {
        return {Shown(ui->crystalText), Shown(ui->coinText), Shown(ui->curseDebirsText), Shown(ui->stoneText)};
    }
    // The scene owns both objects; the pointers must not be used after a test has destroyed the
    // bar and run a frame.
    SceneObject* bar = nullptr;
    ResUI* ui = nullptr;
};

using Four = std::vector<std::string>;

TEST_F(ResourceBar, FollowsTheMoneysAnnouncementsFromStartToDestroy) {
    Money& money = *LocalData::stash->money;
    money.crystal = 1200;
    money.coin = 7;
    // Adding the component joins nothing yet. The subscription is made in the start step, and the
    // count of 1 after it rules out joining twice.
    EXPECT_TRUE(money.reset.Empty());
    engine::FrameLoop::Step(0.01f);  // start step
    EXPECT_EQ(Counters(), (Four{"1200", "7", "0", "0"})) << "no board state yet";
    EXPECT_EQ(money.reset.Count(), 1u);

    // The board's spending and picking up announce themselves.
    LocalData::cache->map = std::make_shared<CacheSave::MapCache>();
    LocalData::cache->map->curseDebirs = 35;
    LocalData::cache->map->magicStone = 2;
    money.coin = 9;
    // This one event refreshes all four counters, although debris and stones come from the board
    // state and not from the money record.
    money.reset.Invoke();
    EXPECT_EQ(Counters(), (Four{"1200", "9", "35", "2"}));

    // Unannounced changes wait for the next refresh.
    money.crystal = 200;
    engine::FrameLoop::Step(0.5f);
    EXPECT_EQ(Counters()[0], "1200");
    ui->Reset();
    EXPECT_EQ(Counters()[0], "200");

    // Destroyed, it leaves the event; a later raise reaches nothing.
    engine::Scene::Destroy(bar);
    // A frame runs so that the destruction is carried out before the event is looked at.
    engine::FrameLoop::Step(0.01f);
    EXPECT_TRUE(money.reset.Empty());
    money.reset.Invoke();
}

// The bar has to leave the record it joined, not whichever one the stash holds at the end. Leaving
// through the stash would miss the first record and keep a handler there that points to a
// destroyed bar.
TEST_F(ResourceBar, LeavesTheMoneyRecordItJoinedEvenWhenTheStashHasChanged) {
    // This shared pointer keeps the first record alive once the stash has dropped it, so its event
    // can still be raised and checked.
    std::shared_ptr<Money> first = LocalData::stash->money;
    engine::FrameLoop::Step(0.01f);
    ASSERT_EQ(first->reset.Count(), 1u);
    // A stash loaded anew holds a money record of its own.
    LocalData::stash->money = std::make_shared<Money>();
    LocalData::stash->money->crystal = 5;
    first->reset.Invoke();
    EXPECT_EQ(Counters()[0], "5") << "the refresh reads the stash as it is now";
    engine::Scene::Destroy(bar);
    engine::FrameLoop::Step(0.01f);
    EXPECT_TRUE(first->reset.Empty());
    EXPECT_TRUE(LocalData::stash->money->reset.Empty());
}

// A missing money record costs only its own two counters, which show 0; the stones still come from
// the board state.
TEST_F(ResourceBar, WithoutAMoneyRecordShowsZeroAndJoinsNothing) {
    LocalData::stash->money = nullptr;
    LocalData::cache->map = std::make_shared<CacheSave::MapCache>();
    LocalData::cache->map->magicStone = 4;
    engine::FrameLoop::Step(0.01f);
    EXPECT_EQ(Counters(), (Four{"0", "0", "0", "4"}));
    EXPECT_FALSE(ui->Subscribed());
    // A record that comes later is not joined; destroying stays quiet.
    LocalData::stash->money = std::make_shared<Money>();
    engine::Scene::Destroy(bar);
    engine::FrameLoop::Step(0.01f);
    EXPECT_TRUE(LocalData::stash->money->reset.Empty());
}

// Two roles surround the number of buttons: with three buttons, one role has two skills and the
// other has four. The rows are in the tables before the panel is built and asked for a role.
class RoleDetail : public ::testing::Test {
protected:
    void SetUp() override {
        _db = ftest::EmptyTables();
        Role(0, "Maelis", {"skill_a", "skill_b"});
        Role(1, "Orrin", {"skill_a", "skill_b", "skill_c", "skill_d"});
        for (const char* s : {"skill_a", "skill_b", "skill_c", "skill_d"}) {
            auto& r = ftest::AddRow(*_db, "技能表", s);
            r.Set<std::string>("ID", s);
            // The table holds only the beginning of the icon's name. The button adds its state and
            // the extension: icon_skill_a_ becomes icon_skill_a_0.png at rest and
            // icon_skill_a_1.png when pressed.
            r.Set<std::string>("图标", std::string("icon_") + s + "_");
        }
        panel = engine::Scene::Create("detail");
        panel->AddComponent<engine::UiRect>();
        ui = panel->AddComponent<RoleDetailUI>();
        ui->nameText = Label(panel, "name");
        ui->hpText = Label(panel, "hp");
        ui->atkText = Label(panel, "atk");
        ui->defText = Label(panel, "def");
        ui->mpText = Label(panel, "mp");
        ui->jumpText = Label(panel, "jump");
        for (int i = 0; i < 3; ++i) {
            SceneObject* b = engine::Scene::Create("btn_skill_" + std::to_string(i + 1), panel);
            b->AddComponent<engine::UiRect>()->size = {100, 100};
            // The buttons stand at x 0, 100 and 200, each with its rest height at 40.
            b->SetLocalPosition({100.0f * static_cast<float>(i), 40, 0});
            auto* btn = b->AddComponent<RoleDetailSkillBtn>();
            btn->btnImg = b->AddComponent<engine::Image>();
            ui->skillBtns.emplace_back(btn);
        }
        engine::FrameLoop::Step(0.01f);  // the buttons remember where they rest
    }
    // Each stat is a base of its own plus the id, so role 1 has 31, 5, 3, 11 and 81. Values mixed
    // up between columns or between roles would therefore show.
    void Role(int id, const std::string& name, std::vector<std::string> skills) {
        auto& r = ftest::AddRow(*_db, "角色表", name);
        r.Set<int32_t>("ID", id);
        r.Set<int32_t>("生命", 30 + id);
        r.Set<int32_t>("攻击", 4 + id);
        r.Set<int32_t>("护甲", 2 + id);
        r.Set<int32_t>("技能资源", 10 + id);
        r.Set<int32_t>("体力", 80 + id);
        r.Set<std::vector<std::string>>("技能", std::move(skills));
    }
    RoleDetailSkillBtn* Btn(int i) { return ui->skillBtns[i].Get(); }
    std::string Icon(int i) {
        const auto& s = Btn(i)->btnImg->sprite;
        return s ? s->path : "";
    }
    float Y(int i) { return Btn(i)->Owner()->LocalPosition().y; }
    void Step(float dt) { engine::FrameLoop::Step(dt); }

    tabledb::Database* _db = nullptr;
    SceneObject* panel = nullptr;
    RoleDetailUI* ui = nullptr;
};

TEST_F(RoleDetail, ShowsTheRolesStatsAndAButtonPerSkillUpToTheButtons) {
    struct Case {
        int role;
        std::vector<std::string> stats;  // name, hp, attack, defence, skill resource, stamina
        std::vector<std::string> sids;   // the buttons' skills; "" for a button scaled away
    } cases[] = {
        {1, {"Orrin", "31", "5", "3", "11", "81"}, {"skill_a", "skill_b", "skill_c"}},  // the fourth is not shown
        {0, {"Maelis", "30", "4", "2", "10", "80"}, {"skill_a", "skill_b", ""}},
    };
    // The role with more skills comes first on purpose: the third button is in use for role 1 and
    // then has to vanish for role 0, which would not be tested the other way round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        ui->ResetPlayerId(c.role);
        EXPECT_EQ(ui->playerId, c.role);
        EXPECT_EQ((std::vector<std::string>{Shown(ui->nameText), Shown(ui->hpText), Shown(ui->atkText),
                                            Shown(ui->defText), Shown(ui->mpText), Shown(ui->jumpText)}),
                  c.stats);
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = Btn(i)->Owner();
            EXPECT_TRUE(o->ActiveSelf()) << "scaled, never switched off";
            if (c.sids[i].empty()) {
                // A button without a skill is scaled to 0 and stays active. What skill or icon it
                // still holds is left unchecked.
                EXPECT_EQ(o->LocalScale().x, 0) << i;
                continue;
            }
            EXPECT_EQ(o->LocalScale().x, 1) << i;
            EXPECT_EQ(Btn(i)->sid, c.sids[i]);
            EXPECT_EQ(Icon(i), "Images/Skill_Talent/icon_" + c.sids[i] + "_0.png");
        }
    }
}

// Resting at 40, a pressed button sinks by 15 to 25. The press takes effect at once, while the way
// back takes time, so the test looks at it half-way, interrupts it and lets it finish.
TEST_F(RoleDetail, APressSinksTheButtonAndTheReleaseBouncesItBackToRest) {
    ui->ResetPlayerId(0);
    engine::PointerEventData e;
    RoleDetailSkillBtn* b = Btn(1);
    b->OnPointerDown(e);
    EXPECT_FLOAT_EQ(Y(1), 25);
    EXPECT_EQ(Icon(1), "Images/Skill_Talent/icon_skill_b_1.png");
    b->OnPointerUp(e);
    EXPECT_EQ(Icon(1), "Images/Skill_Talent/icon_skill_b_0.png");
    Step(0.1f);
    EXPECT_GT(Y(1), 25);
    EXPECT_LT(Y(1), 40);

    // A press half-way stops the bounce and sinks the button at once.
    const float mid = Y(1);
    // The button now lies between 25 and 40. Sinking by 15 from here would put it below 25, so the
    // press has to start from the remembered rest height and not from the current one.
    b->OnPointerDown(e);
    EXPECT_FLOAT_EQ(Y(1), 25);
    // Long enough for the first bounce to have ended, had it gone on: a tween left running would
    // have lifted the button again.
    Step(0.3f);
    EXPECT_FLOAT_EQ(Y(1), 25) << "the stopped bounce moves it no more (was at " << mid << ")";
    b->OnPointerUp(e);
    Step(0.1f);
    // Together 0.25 s, enough for the second bounce to finish. The height must be back at 40 with
    // nothing lost to the interrupted one.
    Step(0.15f);
    EXPECT_FLOAT_EQ(Y(1), 40) << "at rest exactly";
    EXPECT_FLOAT_EQ(Y(0), 40) << "the other buttons stay";
}

}  // namespace
