/*
 * Checks the life of scene objects and components, the hierarchy, transforms, templates and scene
 * loading. A Probe component writes each lifecycle call to a shared list, and the fixture's Take
 * returns that list and empties it, so an expectation covers just what happened since the last
 * Take. Creation and enabling happen within the calls that cause them, while start and update come
 * from FrameLoop::Step. Destroy only marks its target; the removal follows at the end of the frame
 * or in FlushDestroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The list outlives each single test, which is why the fixture clears it during set-up.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records every lifecycle step as "<object>.<step>".
class Probe : public Component {
public:
    std::string Tagged(const char* step) const { return Owner()->Name() + "." + step; }
    void OnCreate() override { Calls().push_back(Tagged("create")); }
    void OnEnable() override { Calls().push_back(Tagged("enable")); }
    void OnStart() override { Calls().push_back(Tagged("start")); }
    void Update(float) override { Calls().push_back(Tagged("update")); }
    void OnDisable() override { Calls().push_back(Tagged("disable")); }
    void OnDestroy() override { Calls().push_back(Tagged("destroy")); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    // Empties the list as it reads it. Calling it without using the result throws away the calls
    // of the preparation.
    std::vector<std::string> Take() {
        auto c = Calls();
        Calls().clear();
        return c;
    }
};

using Seq = std::vector<std::string>;

}  // namespace

TEST_F(SceneTest, CreationStepsOfABuildRunBeforeAnyStart) {
    Templates::Register("Prefabs/obj_chess", [](SceneObject& root) {
        root.AddComponent<Probe>();
        Scene::Create("inner", &root)->AddComponent<Probe>();
    });
    Scene::Load([] {
        Scene::Create("a")->AddComponent<Probe>();
        Scene::Create("b")->AddComponent<Probe>();
    });
    // Steps are held back until the whole build function has run. Every object then gets its
    // create step before the first enable, so an enable step can rely on its neighbours being
    // created.
    EXPECT_EQ(Take(), (Seq{"a.create", "b.create", "a.enable", "b.enable"}));

    // The new object takes the last part of the template path as its name and the second argument
    // as its parent.
    SceneObject* chess = Templates::Instantiate("Prefabs/obj_chess", Scene::FindByName("a"));
    ASSERT_NE(chess, nullptr);
    EXPECT_EQ(chess->Name(), "obj_chess");
    EXPECT_EQ(chess->Path(), "a/obj_chess");
    // Instantiate returns with the template's creation steps done.
    EXPECT_EQ(Take(), (Seq{"obj_chess.create", "inner.create", "obj_chess.enable", "inner.enable"}));

    FrameLoop::Step(0.1f);
    // All pending starts run before the first update of the frame, in order of creation.
    EXPECT_EQ(Take(), (Seq{"a.start", "b.start", "obj_chess.start", "inner.start", "a.update", "b.update",
                           "obj_chess.update", "inner.update"}));
    FrameLoop::Step(0.1f);
    EXPECT_EQ(Take(), (Seq{"a.update", "b.update", "obj_chess.update", "inner.update"}));
    // An unknown template path gives null, so callers have to check the result.
    EXPECT_EQ(Templates::Instantiate("Prefabs/missing"), nullptr);
}

TEST_F(SceneTest, InactiveObjectsWaitForTheirFirstActivation) {
    SceneObject* a = Scene::Create("a");
    a->SetActive(false);
    // A component added to an inactive object gets no create step yet; the first activation brings
    // it, followed by enable.
    a->AddComponent<Probe>();
    FrameLoop::Step(0.1f);
    EXPECT_TRUE(Take().empty());

    a->SetActive(true);
    EXPECT_EQ(Take(), (Seq{"a.create", "a.enable"}));
    FrameLoop::Step(0.1f);
    EXPECT_EQ(Take(), (Seq{"a.start", "a.update"}));

    // Enable and disable follow active-in-hierarchy; start never runs twice.
    SceneObject* child = Scene::Create("c", a);
    child->AddComponent<Probe>();
    // Drops the create and enable calls of the child, which are not the point here.
    Take();
    a->SetActive(false);
    EXPECT_EQ(Take(), (Seq{"a.disable", "c.disable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own switch stays on while its parent hides it, so showing the parent is enough
    // to bring it back.
    EXPECT_TRUE(child->ActiveSelf());
    FrameLoop::Step(0.1f);
    EXPECT_TRUE(Take().empty());
    a->SetActive(true);
    FrameLoop::Step(0.1f);
    // The child was hidden before its first frame, so its start was still pending and runs now.
    // The parent had already started and gets only enable and update.
    EXPECT_EQ(Take(), (Seq{"a.enable", "c.enable", "c.start", "a.update", "c.update"}));

    // A disabled component keeps its object's creation but gets no frames.
    auto* p = a->GetComponent<Probe>();
    p->SetEnabled(false);
    FrameLoop::Step(0.1f);
    // The disable step runs inside SetEnabled, and the other object's updates go on as before.
    EXPECT_EQ(Take(), (Seq{"a.disable", "c.update"}));
}

TEST_F(SceneTest, DestroyedReferencesReadNullAfterTheFrame) {
    SceneObject* a = Scene::Create("a");
    SceneObject* child = Scene::Create("child", a);
    auto* probe = child->AddComponent<Probe>();
    ObjectRef ra(a), rc(child);
    Handle<Probe> rp(probe);
    // A handle to a derived component converts to one of the base type and must go null together
    // with it.
    Handle<Component> asBase = rp;
    FrameLoop::Step(0.1f);
    Take();

    Scene::Destroy(a);
    EXPECT_TRUE(a->IsDestroying());
    EXPECT_FALSE(ra.IsNull());  // still there until the end of the frame
    FrameLoop::Step(0.1f);
    // The child still gets its update in the frame that destroys it. Its own steps run although
    // only the parent was named.
    EXPECT_EQ(Take(), (Seq{"child.update", "child.disable", "child.destroy"}));
    EXPECT_TRUE(ra.IsNull());
    EXPECT_TRUE(rc.IsNull());
    EXPECT_TRUE(rp.IsNull());
    EXPECT_TRUE(asBase.IsNull());
    EXPECT_EQ(Scene::FindByName("a"), nullptr);

    // A new object in the same slot does not revive an old handle.
    SceneObject* b = Scene::Create("b");
    EXPECT_TRUE(ra.IsNull());
    EXPECT_EQ(ObjectRef(b).Get(), b);
    EXPECT_TRUE(ObjectRef().IsNull());

    // Destroying a component alone.
    auto* q = b->AddComponent<Probe>();
    Handle<Probe> rq(q);
    Scene::Destroy(q);
    // Removes the marked component without running a frame; the object that held it stays.
    Scene::FlushDestroyed();
    EXPECT_TRUE(rq.IsNull());
    EXPECT_EQ(b->GetComponent<Probe>(), nullptr);
}

TEST_F(SceneTest, DestroyChildrenTakesEffectAtTheEndOfTheFrame) {
    SceneObject* list = Scene::Create("list");
    for (int i = 0; i < 3; ++i) Scene::Create("item" + std::to_string(i), list);
    Scene::DestroyChildren(list);
    // The children are still counted here, so code that refills a list in the same frame sees old
    // and new items together.
    EXPECT_EQ(list->ChildCount(), 3u);
    Scene::Create("fresh", list);
    FrameLoop::Step(0.1f);
    ASSERT_EQ(list->ChildCount(), 1u);
    // Only the children present at the time of the call were marked, so one added afterwards
    // survives.
    EXPECT_EQ(list->Child(0)->Name(), "fresh");
}

TEST_F(SceneTest, DestroyedSiblingsLeaveTheOthersInOrder) {
    // A destroy step sees the siblings destroyed before it already gone.
    struct Census : Component {
        std::vector<std::string>* seen;
        explicit Census(std::vector<std::string>* s) : seen(s) {}
        void OnDestroy() override {
            for (SceneObject* c : Owner()->Parent()->Children()) seen->push_back(c->Name());
        }
    };
    SceneObject* list = Scene::Create("list");
    std::vector<SceneObject*> items;
    for (int i = 0; i < 6; ++i) items.push_back(Scene::Create("i" + std::to_string(i), list));
    std::vector<std::string> seen;
    items[4]->AddComponent<Census>(&seen);
    for (int i : {0, 2, 4}) Scene::Destroy(items[size_t(i)]);
    FrameLoop::Step(0.1f);
    // Items go in the order asked: 0 and 2 have left the list when item 4 gets its destroy step,
    // while item 4 itself is still in it.
    EXPECT_EQ(seen, (std::vector<std::string>{"i1", "i3", "i4", "i5"}));
    EXPECT_EQ(list->Children(), (std::vector<SceneObject*>{items[1], items[3], items[5]}));
    // Positions close up after removals: item 5 moves from index 5 to 2, and then to 3 when a new
    // item is put in front.
    EXPECT_EQ(items[5]->SiblingIndex(), 2);
    EXPECT_EQ(list->Child(1), items[3]);
    Scene::Create("i6", list)->SetSiblingIndex(0);
    EXPECT_EQ(list->Child(0)->Name(), "i6");
    EXPECT_EQ(items[5]->SiblingIndex(), 3);
}

TEST_F(SceneTest, HierarchyOrderAndLookups) {
    SceneObject* root = Scene::Create("Canvas");
    SceneObject* txt = Scene::Create("txt", root);
    SceneObject* t1 = Scene::Create("txt_1", txt);
    SceneObject* t2 = Scene::Create("txt_2", txt);
    SceneObject* t0 = Scene::Create("txt_0", txt);
    t0->SetAsFirstSibling();
    // Children start out in order of creation, txt_1, txt_2, txt_0, before the last one is moved
    // to the front.
    EXPECT_EQ(txt->Children(), (std::vector<SceneObject*>{t0, t1, t2}));
    EXPECT_EQ(t2->SiblingIndex(), 2);
    t2->SetSiblingIndex(1);
    EXPECT_EQ(txt->Children(), (std::vector<SceneObject*>{t0, t2, t1}));
    t0->SetAsLastSibling();
    EXPECT_EQ(txt->Child(2), t0);

    // Find takes a path below the object, without the object's own name, whereas FindByPath begins
    // with the name of the root.
    EXPECT_EQ(root->Find("txt/txt_1"), t1);
    EXPECT_EQ(root->Find("txt/none"), nullptr);
    EXPECT_EQ(Scene::FindByPath("Canvas/txt/txt_2"), t2);
    EXPECT_EQ(t1->Path(), "Canvas/txt/txt_1");

    t1->SetActive(false);
    EXPECT_EQ(Scene::FindByName("txt_1"), nullptr);
    // Lookup by name skips inactive objects unless the second argument asks for them.
    EXPECT_EQ(Scene::FindByName("txt_1", true), t1);
    EXPECT_EQ(root->Find("txt/txt_1"), t1);  // paths reach inactive children

    // Reparenting moves the subtree and refuses cycles.
    SceneObject* other = Scene::Create("other");
    // With false the local values are kept and the world position may change; the default keeps
    // the world position.
    txt->SetParent(other, false);
    EXPECT_EQ(Scene::FindByPath("other/txt/txt_2"), t2);
    EXPECT_EQ(root->ChildCount(), 0u);
    testsupport::LogCapture log;
    // The new parent lies inside the object's own subtree (other, txt, txt_2), so the move would
    // close a loop. It is refused with one error and the old parent stays.
    other->SetParent(t2);
    EXPECT_EQ(other->Parent(), nullptr);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(SceneTest, WorldTransformsFollowTheParents) {
    SceneObject* p = Scene::Create("p");
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    SceneObject* c = Scene::Create("c", p);
    c->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then position: (1,0,0) doubles to (2,0,0), turns by 90
    // degrees about z to (0,2,0), and moves by the parent's (10,0,0) to (10,2,0).
    Vec3 w = c->Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(c->EulerAngles().z, 90, 1e-3);
    EXPECT_EQ(c->LossyScale(), (Vec3{2, 2, 1}));

    // The same steps backwards: (10,4,0) less the parent's position is (0,4,0), turned back it is
    // (4,0,0), and halved (2,0,0).
    c->SetPosition({10, 4, 0});
    EXPECT_NEAR(c->LocalPosition().x, 2, 1e-4);
    EXPECT_NEAR(c->LocalPosition().y, 0, 1e-4);

    // Reparenting keeps the world position by default.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->LocalPosition().x, 10, 1e-4);
    EXPECT_NEAR(c->LocalPosition().y, 4, 1e-4);

    // A zero scale component maps to 0 instead of dividing by zero.
    p->SetLocalEulerAngles({});
    p->SetLocalScale({0, 2, 1});
    // Less the position (10,0,0) this is (5,4,3). x has scale 0 and gives 0, y is 4 / 2 = 2, and z
    // stays 3.
    Vec3 local = p->InverseTransformPoint({15, 4, 3});
    EXPECT_EQ(local.x, 0);
    EXPECT_NEAR(local.y, 2, 1e-5);
    EXPECT_NEAR(local.z, 3, 1e-5);
}

TEST_F(SceneTest, LoadKeepsPersistentRootsAndRunsDestroySteps) {
    SceneObject* keep = Scene::Create("keep");
    keep->AddComponent<Probe>();
    // A persistent root outlives a load and gets no disable or destroy step from it.
    keep->SetPersistent();
    Scene::Create("old")->AddComponent<Probe>();
    Take();
    Scene::Load([] { Scene::Create("new"); });
    // Outside a frame the load is carried out at once, with no step needed before the old objects
    // get their last calls.
    EXPECT_EQ(Take(), (Seq{"old.disable", "old.destroy"}));
    EXPECT_NE(Scene::FindByName("keep"), nullptr);
    EXPECT_NE(Scene::FindByName("new"), nullptr);
    EXPECT_EQ(Scene::FindByName("old"), nullptr);

    // Asked for during a frame, the load waits for the frame's end.
    bool once = false;
    FrameLoop::OnUpdate().Add([&](float) {
        // Lets the handler ask for the load once, however often updates are raised.
        if (once) return;
        once = true;
        Scene::Load([] { Scene::Create("later"); });
        // The old scene must stay whole while the frame's handlers are still working with it.
        EXPECT_NE(Scene::FindByName("new"), nullptr);
    });
    FrameLoop::Step(0.1f);
    EXPECT_EQ(Scene::FindByName("new"), nullptr);
    EXPECT_NE(Scene::FindByName("later"), nullptr);
}

TEST_F(SceneTest, ResetDropsTheSceneWithoutCallbacks) {
    ObjectRef a(Scene::Create("a"));
    a->AddComponent<Probe>();
    Take();
    engine::World::Reset();
    EXPECT_TRUE(a.IsNull());
    // A reset skips disable and destroy steps, so cleanup that a component does there cannot be
    // relied on after it. References still read null.
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(Scene::Roots().empty());
}

TEST_F(SceneTest, ARegistrationReplacesAndAResetDropsEveryTemplate) {
    Templates::Register("Prefabs/one", [](SceneObject& root) { Scene::Create("first", &root); });
    Templates::Register("Prefabs/one", [](SceneObject& root) { Scene::Create("second", &root); });
    SceneObject* o = Templates::Instantiate("Prefabs/one");
    ASSERT_NE(o, nullptr);
    // The second registration under the same path replaces the first one, so only its builder has
    // run.
    EXPECT_EQ(o->Find("first"), nullptr);
    EXPECT_NE(o->Find("second"), nullptr);
    engine::World::Reset();
    EXPECT_FALSE(Templates::Has("Prefabs/one"));
    // Tests that use a template have to register it again after a reset.
    EXPECT_EQ(Templates::Instantiate("Prefabs/one"), nullptr);
}

TEST_F(SceneTest, WorldRotationsComposeAndRoundTrip) {
    SceneObject* p = Scene::Create("p");
    p->SetLocalEulerAngles({0, 90, 0});
    SceneObject* c = Scene::Create("c", p);
    c->SetLocalEulerAngles({30, 0, 0});
    // The child's turn of 30 degrees about x inside the parent's 90 about y reads back as one
    // clean angle on each axis.
    Vec3 e = c->EulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    // The angles are set in world terms under a turned parent, so each has to be converted to
    // local and back. 270 and 300 must return as they are and not as -90 and -60.
    for (Vec3 want : {Vec3{10, 20, 30}, Vec3{0, 0, 270}, Vec3{45, 300, 5}}) {
        c->SetEulerAngles(want);
        Vec3 got = c->EulerAngles();
        EXPECT_NEAR(got.x, want.x, 1e-2);
        EXPECT_NEAR(got.y, want.y, 1e-2);
        EXPECT_NEAR(got.z, want.z, 1e-2);
    }
    // A point one unit along the child's x, parent turned 90 degrees about y.
    c->SetLocalEulerAngles({});
    // The child has no turn of its own now. The parent's 90 degrees about y take the x axis to
    // negative z, so (1,0,0) becomes (0,0,-1).
    Vec3 w = c->TransformPoint({1, 0, 0});
    EXPECT_NEAR(w.x, 0, 1e-5);
    EXPECT_NEAR(w.z, -1, 1e-5);
    // The inverse has to undo the same chain and bring the point back to one unit along x.
    Vec3 back = c->InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 1, 1e-5);
}
