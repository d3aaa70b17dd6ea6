/*
 * Checks the short notices and the dialogs that MsgBox opens. The notice tests write rows into an
 * in-memory table, call Show, step the clock in frames of 0.1 s and read back the texts found
 * under three anchors. The dialog tests build a canvas with inactive panels, open one through
 * MsgBox and answer it through ConfirmUI, which holds the actions that a new dialog replaces. The
 * last test hands ConfirmUI a list of cards and reads its counters. Anchors have to exist before
 * the first notice, since even a failed anchor lookup is remembered.
 */
#include <gtest/gtest.h>

#include "foundation/FoundationTestUtil.h"
#include "foundation/audio/QvAudioMgr.h"
#include "foundation/context/GameContext.h"
#include "foundation/meta/RuneStone.h"
#include "foundation/notices/ConfirmUI.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/tables/TableSchema.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/GameTime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Text.h"
#include "platform/tabledb/StableIds.h"
#include "platform/tween/TweenAnim.h"
#include "platform/vscript/GraphEvents.h"
#include "support/TestWorld.h"

using engine::SceneObject;

namespace {

std::string TextOf(SceneObject* o, std::string_view path) {
    SceneObject* t = o ? o->Find(path) : nullptr;
    auto* c = t ? t->GetComponent<engine::Text>() : nullptr;
    return c ? c->text : "<none>";
}

SceneObject* Child(SceneObject* parent, const std::string& name, bool active = true) {
    SceneObject* o = engine::Scene::Create(name, parent);
    o->SetActive(active);
    return o;
}

// A notice table, plain notice templates and the three anchors.
class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        _db = ftest::EmptyTables();
        // The two numbers after the id are kind and colour. Kinds 0, 1 and 2 go to anchors[0], [1]
        // and [2]; 7 matches no anchor and serves the error test. Colour 0 turns on img_light,
        // colour 1 img_black.
        Notice("N_0", 0, 0, "first {0}");
        Notice("N_1", 1, 1, "second");
        Notice("N_2a", 2, 0, "a");
        Notice("N_2b", 2, 0, "b");
        Notice("N_brace", 0, 0, "keep {0} and {x}");
        Notice("N_bad", 7, 0, "never");
        Notice("N_sound", 0, 0, "ding", "sound/ding");
        for (const char* t : {"Prefabs/msg_tip1", "Prefabs/msg_tip2", "Prefabs/msg_tip3"})
            engine::Templates::Register(t, [](SceneObject& root) {
                Child(&root, "txt_1")->AddComponent<engine::Text>();
                Child(&root, "img_light", false);
                Child(&root, "img_black", false);
            });
        for (int i = 1; i <= 3; ++i) anchors.push_back(engine::Scene::Create("pos_tips_" + std::to_string(i)));
    }
    void Notice(const std::string& id, int kind, int colour, const std::string& text, const std::string& sound = "") {
        auto& t = _db->GetTable("通知表");
        auto& r = t.AddRow(tabledb::RowId("通知表", id), id);
        r.Set<std::string>("ID", id);
        r.Set<int32_t>("类型", kind);
        r.Set<int32_t>("颜色", colour);
        r.Set<std::string>("内容", text);
        r.Set("音效", tabledb::SoundRef{sound});
    }
    // Texts under one anchor in child order, oldest first. A destroyed notice can stay among the
    // children until the destroy is flushed, so those already marked are left out.
    std::vector<std::string> Shown(int anchor) const {
        std::vector<std::string> out;
        for (SceneObject* n : anchors[static_cast<size_t>(anchor)]->Children())
            if (!n->IsDestroying()) out.push_back(TextOf(n, "txt_1"));
        return out;
    }
    // With the default step, three frames make up the 0.3 s spacing between two notices.
    void Frames(int n, float dt = 0.1f) { testsupport::Frames(n, dt); }
    tabledb::Database* _db = nullptr;
    std::vector<SceneObject*> anchors;
    testsupport::LogCapture log;
};

TEST_F(MsgBoxTest, NoticesQueuedInOneFrameShowThreeTenthsApartInOrder) {
    MsgBox::Show("N_0", 1);
    MsgBox::Show("N_0", 2);
    MsgBox::Show("N_0", 3);
    std::vector<std::pair<double, size_t>> seen{{engine::GameTime::Time(), Shown(0).size()}};
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        seen.push_back({engine::GameTime::Time(), Shown(0).size()});
    }
    // Counts after each 0.1 s frame: 1 at 0, 2 from 0.3, 3 from 0.6.
    const size_t expected[] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].second, expected[i]) << "at " << seen[i].first;
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"first 1", "first 2", "first 3"}));
    EXPECT_TRUE(MsgBox::OnShow());  // the last one's spacing runs to 0.9
    Frames(1);
    EXPECT_FALSE(MsgBox::OnShow());
    // Idle again: the next one shows at once.
    MsgBox::Show("N_1");
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"second"}));
}

TEST_F(MsgBoxTest, KindsPickTheirAnchorAndAKindTwoReplacesTheOneBefore) {
    MsgBox::Show("N_2a");
    Frames(4);
    MsgBox::Show("N_2b");
    MsgBox::Show("N_1");
    Frames(1);
    EXPECT_EQ(Shown(2), (std::vector<std::string>{"b"}));
    // With the frame above, 0.4 s have passed since N_2b, longer than one spacing, so the first
    // N_1 is up before the second is asked for.
    Frames(3);
    MsgBox::Show("N_1");
    Frames(4);
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"second", "second"}));  // kind 1 stacks
    SceneObject* dark = anchors[1]->Child(0);
    EXPECT_TRUE(dark->Find("img_black")->ActiveSelf());
    EXPECT_FALSE(dark->Find("img_light")->ActiveSelf());
    SceneObject* light = anchors[2]->Children().back();
    EXPECT_TRUE(light->Find("img_light")->ActiveSelf());
    EXPECT_FALSE(light->Find("img_black")->ActiveSelf());
}

TEST_F(MsgBoxTest, TextsAreFormattedOnlyWithArgumentsAndBadInputIsReported) {
    MsgBox::Show("N_brace");
    Frames(3);
    // One bad placeholder spoils the whole text: because of {x}, {0} is not filled with 5 either.
    MsgBox::Show("N_brace", 5);  // malformed: logged, shown as written
    Frames(3);
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"keep {0} and {x}", "keep {0} and {x}"}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("bad format text"), std::string::npos);

    log.errors.clear();
    MsgBox::Show("No_such_notice", 1);
    // An id without a row is turned away before it enters the queue, so it cannot hold up later
    // notices.
    EXPECT_TRUE(MsgBox::Queued().empty());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "notice 'No_such_notice' has no row in 通知表; nothing shown");

    // A row of an unknown kind is reported and the queue goes on.
    log.errors.clear();
    MsgBox::Show("N_bad");
    MsgBox::Show("N_1");
    // No frame has run since the two calls, so the unknown kind took up no spacing and N_1 opened
    // at once.
    EXPECT_EQ(Shown(1), (std::vector<std::string>{"second"}));
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(MsgBoxTest, ANoticePlaysItsSoundOnce) {
    auto* effects = engine::Scene::Create("SoundSystem")->AddComponent<engine::AudioSource>();
    auto ding = std::make_shared<engine::AudioClip>();
    // The clip is registered under the path that the row of N_sound names. Four frames are enough
    // for both notices to open, so the count of 1 covers the silent one too.
    engine::Resources::Add("sound/ding", ding);
    MsgBox::Show("N_sound");
    MsgBox::Show("N_0", 1);  // no sound
    Frames(4);
    ASSERT_EQ(effects->Played().size(), 1u);
    EXPECT_EQ(effects->Played()[0].clip, "ding");
    EXPECT_FLOAT_EQ(effects->Played()[0].volume, 1);
    EXPECT_TRUE(effects->Played()[0].oneShot);
}

TEST_F(MsgBoxTest, TheSpacingPausesWhileTheNoticeIsHiddenAndEndsWithIt) {
    MsgBox::Show("N_0", 1);
    MsgBox::Show("N_0", 2);
    anchors[0]->SetActive(false);
    // Five frames are 0.5 s, longer than the 0.3 s spacing, yet the second notice stays queued
    // because time under an inactive anchor does not count.
    Frames(5);
    EXPECT_EQ(Shown(0).size(), 1u);
    anchors[0]->SetActive(true);
    Frames(3);
    EXPECT_EQ(Shown(0).size(), 2u);

    // A notice gone before its spacing ran out (a scene change) leaves the queue idle.
    Frames(5);
    MsgBox::Show("N_0", 3);
    MsgBox::Show("N_0", 4);
    // Removing notice 3 ends its spacing without opening notice 4, which stays queued. The next
    // Show starts the queue again and the order is kept: 4 opens and 5 waits behind it.
    engine::Scene::DestroyChildren(anchors[0]);
    Frames(5);
    EXPECT_EQ(Shown(0).size(), 0u);
    MsgBox::Show("N_0", 5);
    EXPECT_EQ(Shown(0), (std::vector<std::string>{"first 4"}));
}

TEST_F(MsgBoxTest, AnchorsAreRememberedAlsoWhenMissing) {
    EXPECT_EQ(MsgBox::GetNoticeParent("pos_tips_1"), anchors[0]);
    EXPECT_EQ(MsgBox::GetNoticeParent("pos_other"), nullptr);
    engine::Scene::Create("pos_other");
    // The miss was stored too, so creating the object afterwards does not help; an anchor must
    // exist before its name is first asked for.
    EXPECT_EQ(MsgBox::GetNoticeParent("pos_other"), nullptr);
    SceneObject* renamed = engine::Scene::Create("pos_tips_1");
    EXPECT_EQ(MsgBox::GetNoticeParent("pos_tips_1"), anchors[0]);
    engine::Scene::Destroy(anchors[0]);
    engine::Scene::FlushDestroyed();
    EXPECT_EQ(MsgBox::GetNoticeParent("pos_tips_1"), renamed);  // gone: looked up again
}

// ------------------------------------------------------------------ dialogs

class RecordingRuneUp : public IRuneUpUI {
public:
    // Called while MsgBox opens the rune dialog. Besides its arguments it records what had
    // happened by then: whether the blur event had come and whether the panel was already active.
    void Reset(std::shared_ptr<RuneStone> s, RuneItemUI* ui) override {
        stone = s;
        cell = ui;
        blurredFirst = blurs > 0;
        shownAtReset = Owner()->ActiveSelf();
    }
    std::shared_ptr<RuneStone> stone;
    RuneItemUI* cell = nullptr;
    int blurs = 0;
    // Both starting values are the failing ones, so a Reset that never ran cannot pass the test of
    // the order.
    bool blurredFirst = false, shownAtReset = true;
};

// A message canvas with the three panels, each with a popping tween.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::Build build;
        SceneObject* canvas = engine::Scene::Create("canvas_big");
        box = Child(canvas, "msg_box", false);
        for (const char* name : {"panel_custom", "panel_battlestart", "panel_iteminfo", "panel_other"}) {
            SceneObject* p = Child(box, name, false);
            SceneObject* txt = Child(p, "txt");
            for (const char* t : {"txt_1", "txt_2", "txt_3"}) Child(txt, t)->AddComponent<engine::Text>()->text = "old";
            auto* tw = p->AddComponent<engine::TweenAnim>();
            tw->kind = engine::TweenAnim::Kind::Scale;
            tw->to = {2, 2, 2};
            // Activating the panel does not start the tween by itself, so IsPlaying later shows
            // that opening the dialog did.
            tw->autoPlay = false;
            panels[name] = p;
        }
        panels["panel_custom"]->AddComponent<ConfirmUI>();
        panels["panel_other"]->AddComponent<ConfirmUI>();
        rune = panels["panel_iteminfo"]->AddComponent<RecordingRuneUp>();
        camera = engine::Scene::Create("graph_camera");
        SceneObject* ctx = engine::Scene::Create("GameContext");
        ctx->AddComponent<GameContext>()->graphCamera = camera;
    }
    SceneObject* box = nullptr;
    SceneObject* camera = nullptr;
    RecordingRuneUp* rune = nullptr;
    std::map<std::string, SceneObject*> panels;
};

TEST_F(DialogTest, TheGeneralDialogFillsItsTextsAndRunsAnAnswerOnce) {
    int yes = 0, no = 0;
    MsgBox::ShowNorConfirm("Title", "Body", [&] { ++yes; });
    SceneObject* p = panels["panel_custom"];
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_TRUE(p->ActiveSelf());
    EXPECT_TRUE(engine::TweenAnim::Find(p, "")->IsPlaying());
    EXPECT_EQ(TextOf(p, "txt/txt_1"), "Title");
    EXPECT_EQ(TextOf(p, "txt/txt_2"), "Body");
    auto* ui = p->GetComponent<ConfirmUI>();
    // 90 is the height at which SetNum leaves the texts when the counters are open. Once the
    // dialog is answered they are at 31 again, ready for one without counters.
    p->Find("txt")->SetLocalPosition({0, 90, 0});
    ui->OnConfirm();
    // The first answer used up the action, so a double click counts once and yes stays at 1.
    ui->OnConfirm();
    ui->OnCancel();  // no cancel action: nothing
    EXPECT_EQ(yes, 1);
    EXPECT_FLOAT_EQ(p->Find("txt")->LocalPosition().y, 31);

    // A new dialog replaces both actions; an answer may open the next dialog.
    MsgBox::ShowNorConfirm("A", "B", [&] { ++yes; }, [&] {
        ++no;
        // This action opens a dialog while it is itself being run. The stored actions must be
        // cleared before the call, since clearing them afterwards would wipe out the new one.
        MsgBox::ShowNorConfirm("C", "D", [&] { yes += 10; });
    });
    ui->OnCancel();
    EXPECT_EQ(no, 1);
    EXPECT_EQ(TextOf(p, "txt/txt_1"), "C");
    ui->OnConfirm();
    // 1 from the first dialog plus 10 from C; the action of A was replaced and does not add its 1.
    EXPECT_EQ(yes, 11);
}

TEST_F(DialogTest, TheBattleStartDialogKeepsTheLinesItIsNotGiven) {
    MsgBox::ShowEnterBattleConfirm("one", "two", "three");
    // nullopt means keep, not clear: the second and third lines still hold the texts of the first
    // call.
    MsgBox::ShowEnterBattleConfirm("uno", std::nullopt, std::nullopt);
    SceneObject* p = panels["panel_battlestart"];
    EXPECT_EQ(TextOf(p, "txt/txt_1"), "uno");
    EXPECT_EQ(TextOf(p, "txt/txt_2"), "two");
    EXPECT_EQ(TextOf(p, "txt/txt_3"), "three");
    EXPECT_TRUE(p->ActiveSelf());
}

TEST_F(DialogTest, AnyPanelTakesItsTextsByPath) {
    int yes = 0;
    MsgBox::ShowConfirm("panel_other", {{"txt/txt_2", "two"}, {"txt/txt_3", "three"}, {"txt/none", "x"}}, [&] { ++yes; });
    SceneObject* p = panels["panel_other"];
    EXPECT_EQ(TextOf(p, "txt/txt_1"), "old");
    EXPECT_EQ(TextOf(p, "txt/txt_2"), "two");
    EXPECT_EQ(TextOf(p, "txt/txt_3"), "three");
    p->GetComponent<ConfirmUI>()->OnConfirm();
    EXPECT_EQ(yes, 1);

    testsupport::LogCapture log;
    MsgBox::ShowConfirm("panel_none", {}, [] {});
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(DialogTest, TheRuneDialogBlursThenFillsThenOpens) {
    // An ASSERT inside the lambda leaves only the lambda, so the checks after ShowRuneUp run even
    // if the arguments are wrong. The event must carry exactly one float, 0.1.
    vscript::GraphEvents::OnCustom(camera, "模糊", [&](const vscript::EventArgs& args) {
        ++rune->blurs;
        ASSERT_EQ(args.size(), 1u);
        ASSERT_NE(args[0].Get<float>(), nullptr);
        EXPECT_FLOAT_EQ(*args[0].Get<float>(), 0.1f);
    });
    auto stone = std::make_shared<RuneStone>(3, 2);
    MsgBox::ShowRuneUp(stone, nullptr);
    EXPECT_EQ(rune->stone, stone);
    EXPECT_TRUE(rune->blurredFirst);
    // The panel is still inactive while Reset fills it, so the contents of an earlier stone do not
    // flash up.
    EXPECT_FALSE(rune->shownAtReset);
    EXPECT_TRUE(panels["panel_iteminfo"]->ActiveSelf());
    EXPECT_TRUE(box->ActiveSelf());
}

// ------------------------------------------------------------------ card counts

TEST(ConfirmUICounts, SetNumCountsEveryKindOnItsCounter) {
    auto db = TableSchema::MakeEmpty();
    auto& t = db->GetTable("魔物表");
    auto add = [&](int id, MonsterType s) {
        auto& r = t.AddRow(tabledb::RowId("魔物表", std::to_string(id)), "m");
        r.Set<int32_t>("ID", id);
        r.Set("类型", s);
    };
    add(1, MonsterType::野兽种);
    add(2, MonsterType::陷阱种);
    // SetNum looks up monster cards in the default database, so the rows must be installed before
    // it runs.
    tabledb::Database::SetDefault(std::move(db));

    SceneObject* panel = engine::Scene::Create("panel");
    SceneObject* nums = Child(panel, "panel_nums", false);
    Child(panel, "txt");
    auto* ui = panel->AddComponent<ConfirmUI>();
    // There is no counter for 治疗: those cards are added to the one of 道具.
    for (CardType k : {CardType::魔物, CardType::陷阱, CardType::武器, CardType::盾牌, CardType::道具}) {
        SceneObject* c = Child(nums, "n" + std::to_string(static_cast<int>(k)));
        CardCal cal;
        cal.image = c->AddComponent<engine::Image>();
        cal.text = Child(c, "label")->AddComponent<engine::Text>();
        cal.black = std::make_shared<engine::Sprite>();
        cal.black->name = "black";
        cal.color = std::make_shared<engine::Sprite>();
        cal.color->name = "color";
        ui->sprites[k] = cal;
    }
    auto card = [](int id, CardType type) {
        auto c = std::make_shared<CardData>();
        c->id = id;
        c->type = type;
        return c;
    };
    // Both cards of id 1 count as 魔物. Id 2 has the card type 魔物 too, but its table row says 陷阱种,
    // so it goes to 陷阱. The one 武器 card counts 1, the three 治疗 cards make 道具 3, and with no card
    // of its type 盾牌 stays 0.
    std::vector<CardDataPtr> cg{card(1, CardType::魔物), card(1, CardType::魔物), card(2, CardType::魔物),
                                card(9, CardType::武器),  card(7, CardType::治疗), card(7, CardType::治疗),
                                card(7, CardType::治疗)};
    ui->SetNum(cg);
    EXPECT_TRUE(nums->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->Find("txt")->LocalPosition().y, 90);
    struct Want {
        CardType kind;
        int n;
    } want[] = {{CardType::魔物, 2}, {CardType::陷阱, 1}, {CardType::武器, 1}, {CardType::盾牌, 0}, {CardType::道具, 3}};
    for (const auto& w : want) {
        const CardCal& cal = ui->sprites[w.kind];
        EXPECT_EQ(cal.image->SpriteName(), w.n > 0 ? "color" : "black") << static_cast<int>(w.kind);
        EXPECT_EQ(cal.text->Owner()->ActiveSelf(), w.n > 0);
        if (w.n > 0) {
            EXPECT_EQ(cal.text->text, std::to_string(w.n));
        }
    }
}

}  // namespace
