// The message canvas of the game scene: notices on their anchors and a confirm
// dialog answered by a tap, on the real templates and table content.
#include <gtest/gtest.h>

#include "foundation/audio/GlobalAudio.h"
#include "foundation/audio/QvAudioMgr.h"
#include "foundation/context/GameContext.h"
#include "foundation/notices/ConfirmUI.h"
#include "foundation/notices/MsgBox.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Text.h"
#include "scene/GameScene.h"
#include "support/TestWorld.h"

using engine::SceneObject;

namespace {

// Every test here starts from a newly built game scene that has run one 16 ms frame, so the canvas
// is checked in its built state and not on templates made up for the test.
class MessageCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameScene::BuildNow();
        engine::FrameLoop::Step(0.016f);
    }
    // Counts the notices still standing on an anchor. An object marked for destruction can stay in
    // its parent's child list for a while, so the size of that list alone could be too high.
    static size_t Live(SceneObject* anchor) {
        size_t n = 0;
        for (SceneObject* c : anchor->Children()) n += !c->IsDestroying();
        return n;
    }
    static void Frames(int n) { testsupport::Frames(n); }
    // Taps whatever lies at the object's centre on the screen, through the event system. The
    // layout is synchronised first so that the rectangle is current. The object itself is not
    // called, so a tap aimed at a closed panel can properly reach nothing.
    static void Tap(SceneObject* o) {
        engine::Layout::SyncAll();
        engine::EventSystem::Tap(engine::Layout::ScreenRect(o->GetComponent<engine::UiRect>()).Center());
    }
};

TEST_F(MessageCanvasTest, TheSceneHoldsTheMessageCanvasAndTheSoundObjects) {
    SceneObject* canvas = engine::Scene::FindByName("canvas_big");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(GameContext::inst, nullptr);
    EXPECT_EQ(GameContext::inst->canvasBig.Get(), canvas);
    for (const char* path : {"msg_box/panel_custom/txt/txt_1", "msg_box/panel_custom/txt/txt_2",
                             "msg_box/panel_custom/panel_nums", "msg_box/panel_battlestart/txt/txt_3",
                             "msg_box/panel_iteminfo", "pos_tips_1", "pos_tips_2", "pos_tips_3"})
        EXPECT_NE(canvas->Find(path), nullptr) << path;
    // The box starts switched off, yet the paths above were found inside it: Find also reaches
    // objects below an inactive parent.
    EXPECT_FALSE(canvas->Find("msg_box")->ActiveSelf());
    EXPECT_EQ(canvas->Find("msg_box/panel_custom")->GetComponent<ConfirmUI>()->sprites.size(), 5u);

    QvAudioMgr* mgr = QvAudioMgr::inst();
    EXPECT_EQ(mgr->mBGM->Owner()->Name(), "BattleMusicSystem");
    EXPECT_EQ(mgr->sound()->Owner()->Name(), "SoundSystem");
    ASSERT_NE(GlobalAudio::inst, nullptr);
    EXPECT_EQ(GlobalAudio::inst->PlayByEvt("Open_Box_1"), mgr->sound());
    // The newest voice is the last one in the list. The event name gains the prefix sfx_ to give
    // the clip name.
    EXPECT_EQ(mgr->sound()->Voices().back().clip->name, "sfx_Open_Box_1");
}

TEST_F(MessageCanvasTest, NoticesPopOnTheirAnchorsAndLeaveByThemselves) {
    SceneObject* tips1 = engine::Scene::FindByName("pos_tips_1");
    SceneObject* tips3 = engine::Scene::FindByName("pos_tips_3");
    // Three notices are asked for in the same frame. Only the first appears at once, on
    // pos_tips_1; the other two take their turns on pos_tips_3 in the frames that follow.
    MsgBox::Show("TZScene_1");
    MsgBox::Show("BattleScene_6");
    MsgBox::Show("BattleScene_7");
    EXPECT_EQ(Live(tips1), 1u);
    SceneObject* first = tips1->Child(0);
    EXPECT_EQ(first->Find("txt_1")->GetComponent<engine::Text>()->text, "The climb is over.");
    EXPECT_TRUE(first->Find("img_light")->ActiveSelf());
    Frames(3);
    EXPECT_EQ(Live(tips3), 1u);
    EXPECT_TRUE(tips3->Child(0)->Find("img_black")->ActiveSelf());
    Frames(3);
    ASSERT_EQ(Live(tips3), 1u);  // the second kind-2 notice replaced the first
    // The replaced notice may still be listed as a child, so the text is read from the last child
    // and not from the first.
    EXPECT_EQ(tips3->Children().back()->Find("txt_1")->GetComponent<engine::Text>()->text,
              "Not enough for that skill.");
    Frames(40);
    EXPECT_EQ(Live(tips1) + Live(tips3), 0u);
    EXPECT_FALSE(MsgBox::OnShow());
}

TEST_F(MessageCanvasTest, ATapAnswersTheConfirmDialogOnce) {
    int yes = 0, no = 0;
    // One counter per answer shows both which action ran and how often, so a confirm that also ran
    // the cancel action would be seen.
    MsgBox::ShowNorConfirm("Leave?", "The run is kept.", [&] { ++yes; }, [&] { ++no; });
    Frames(3);  // the pop tween ends
    SceneObject* panel = engine::Scene::FindByPath("canvas_big/msg_box/panel_custom");
    ASSERT_TRUE(panel->ActiveInHierarchy());
    Tap(panel->Find("btn_confirm"));
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    // The parent is msg_box itself: closing the dialog must switch off the box as well as the
    // panel.
    EXPECT_FALSE(panel->Parent()->ActiveSelf());
    Tap(panel->Find("btn_confirm"));  // closed: the tap reaches nothing of it
    EXPECT_EQ(yes, 1);

    MsgBox::ShowNorConfirm("Again?", "", [&] { ++yes; });
    Frames(3);
    Tap(panel->Find("btn_cancel"));
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);  // that dialog had no cancel action
    EXPECT_FALSE(panel->ActiveInHierarchy());
}

TEST_F(MessageCanvasTest, TheCardCountsLeaveWithTheDialogThatShowedThem) {
    SceneObject* panel = engine::Scene::FindByPath("canvas_big/msg_box/panel_custom");
    SceneObject* nums = panel->Find("panel_nums");
    // The counts are set before the dialog is shown, and they belong to that one dialog. The
    // second dialog below sets none, so counts that outlived the first would show up there.
    panel->GetComponent<ConfirmUI>()->SetNum({});
    MsgBox::ShowNorConfirm("Quit?", "Counts as a death.", [] {});
    Frames(3);
    ASSERT_TRUE(nums->ActiveInHierarchy());
    Tap(panel->Find("btn_cancel"));

    MsgBox::ShowNorConfirm("Learn this talent?", "", [] {});
    Frames(3);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_FALSE(nums->ActiveSelf());
    // The text's place is checked too, because a layout left over from the dialog with counts
    // would be as wrong as the counts themselves.
    EXPECT_FLOAT_EQ(panel->Find("txt")->LocalPosition().y, 31);
}

}  // namespace
