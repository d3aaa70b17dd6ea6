/*
 * Checks the interface layer from layout through widgets to generated text meshes. The scene tests
 * start with a canvas over a 1000 x 800 screen, so a centred widget lies at pixel (500, 400),
 * which is where the taps land. Widget positions reach the scene objects when the layout is synced
 * or rebuilt, so tests that read a position do that first. The text mesh test also runs an effect
 * component that rewrites the vertices.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/geometry/Camera.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/geometry/RectUtility.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Material.h"
#include "platform/engine/ui/RefTable.h"
#include "platform/engine/ui/Text.h"
#include "platform/ui/UiTestScene.h"

using namespace engine;
using namespace uitest;

TEST(Layout, AnchorsPivotAndStretchPlaceTheRectangle) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect(canvas, "panel", {100, 50}, {400, 200});
    auto* corner = MakeRect(panel, "corner", {10, -10}, {20, 20});
    auto* cr = corner->GetComponent<UiRect>();
    // The panel covers x 400 to 800 and y 350 to 550. With anchor and pivot both at the top left,
    // the offset (10, -10) puts the corner's own top left at (410, 540).
    cr->anchorMin = cr->anchorMax = {0, 1};  // top-left of the panel
    cr->pivot = {0, 1};
    // Once the anchors are stretched over the parent, the size is a difference from the parent's:
    // 400 - 20 = 380 wide and 200 - 20 = 180 high.
    auto* fill = MakeRect(panel, "fill", {}, {-20, -20});
    auto* fr = fill->GetComponent<UiRect>();
    fr->anchorMin = {0, 0};
    fr->anchorMax = {1, 1};

    LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->GetComponent<UiRect>());
    Rect p = Layout::ScreenRect(panel->GetComponent<UiRect>());
    EXPECT_FLOAT_EQ(p.min.x, 500 + 100 - 200);
    EXPECT_FLOAT_EQ(p.max.y, 400 + 50 + 100);
    Rect c = Layout::ScreenRect(cr);
    EXPECT_FLOAT_EQ(c.min.x, p.min.x + 10);
    EXPECT_FLOAT_EQ(c.max.y, p.max.y - 10);
    EXPECT_FLOAT_EQ(Layout::Size(fr).x, 380);
    EXPECT_FLOAT_EQ(Layout::Size(fr).y, 180);
}

TEST(Layout, EitherPositionMovesTheWidget) {
    auto* canvas = MakeCanvas();
    auto* o = MakeRect(canvas, "o", {10, 20}, {50, 50});
    auto* r = o->GetComponent<UiRect>();
    Layout::SyncAll();
    EXPECT_EQ(o->LocalPosition(), (Vec3{10, 20, 0}));
    // The side changed since the last sync wins: here the transform overwrites the anchored
    // position, and further down the anchored position overwrites the transform.
    o->SetLocalPosition({-30, 5, 0});  // moved by its transform
    Layout::SyncAll();
    EXPECT_EQ(r->anchoredPosition, (Vec2{-30, 5}));
    r->anchoredPosition = {7, 7};  // moved by its anchored position (a tween)
    LayoutRebuilder::ForceRebuildLayoutImmediate(r);
    EXPECT_EQ(o->LocalPosition(), (Vec3{7, 7, 0}));
}

TEST(Widgets, ImageFillNativeSizeAndMaterial) {
    auto* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "img", {}, {10, 10});
    img->SetFillAmount(1.5f);
    EXPECT_EQ(img->FillAmount(), 1);
    img->SetFillAmount(-2);
    EXPECT_EQ(img->FillAmount(), 0);
    img->SetNativeSize();  // no sprite: unchanged
    EXPECT_EQ(img->Owner()->GetComponent<UiRect>()->size, (Vec2{10, 10}));
    auto s = std::make_shared<Sprite>();
    s->name = "card_01";
    s->size = {64, 96};
    img->sprite = s;
    img->SetNativeSize();
    EXPECT_EQ(img->Owner()->GetComponent<UiRect>()->size, (Vec2{64, 96}));
    EXPECT_EQ(img->SpriteName(), "card_01");

    auto m = std::make_shared<Material>();
    m->SetTexture("_MainTex", s);
    auto copy = m->Clone();
    // The clone holds its own texture table, so clearing the entry there leaves the source
    // material's texture in place. A name that was not set reads as null.
    copy->SetTexture("_MainTex", nullptr);
    EXPECT_EQ(m->GetTexture("_MainTex"), s);
    EXPECT_EQ(copy->GetTexture("_MainTex"), nullptr);
    EXPECT_EQ(m->GetTexture("_Other"), nullptr);
    auto* r = canvas->AddComponent<Renderer>();
    r->materials = {m, copy};
    EXPECT_EQ(r->Material0(), m);
}

TEST(Widgets, RichTextPassesThroughAndStripsForReading) {
    Text t;
    // The last "<" opens no tag, so the plain text has to keep "a<b" whole.
    t.text = "<size=35>12</size> <color=#E3B516>gold</color> a<b";
    EXPECT_EQ(t.text, "<size=35>12</size> <color=#E3B516>gold</color> a<b");
    EXPECT_EQ(t.PlainText(), "12 gold a<b");
}

TEST(Widgets, ButtonClicksOnlyWhileInteractable) {
    auto* canvas = MakeCanvas();
    MakeImage(canvas, "btn", {}, {100, 40});
    auto* btn = Scene::FindByPath("Canvas/btn")->AddComponent<Button>();
    // Two clicks count: the first tap and the direct Click(), which ignores the interactable flag.
    // The tap on the disabled button and the tap under the disabled group do not.
    int clicks = 0;
    btn->onClick.Add([&] { ++clicks; });
    EventSystem::Tap({500, 400});
    btn->interactable = false;
    EventSystem::Tap({500, 400});
    btn->Click();  // by code, as a scene binding would
    // The group sits on the canvas, the button's parent, and blocks the tap although the button
    // itself is interactable again.
    auto* group = canvas->AddComponent<CanvasGroup>();
    btn->interactable = true;
    group->interactable = false;
    EventSystem::Tap({500, 400});
    EXPECT_EQ(clicks, 2);
}

TEST(Widgets, InputFieldTypingAndLimit) {
    auto* canvas = MakeCanvas();
    MakeImage(canvas, "field", {}, {300, 50});
    auto* label = MakeRect(Scene::FindByPath("Canvas/field"), "text", {}, {300, 50})->AddComponent<Text>();
    auto* f = Scene::FindByPath("Canvas/field")->AddComponent<InputField>();
    f->textComponent = label;
    f->characterLimit = 4;
    std::vector<std::string> changes, ends;
    f->onValueChanged.Add([&](const std::string& s) { changes.push_back(s); });
    f->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });

    EventSystem::Tap({500, 400});
    ASSERT_TRUE(f->IsFocused());
    f->Type("ab");
    // This letter takes two bytes in UTF-8. The limit of 4 counts characters, so "x" still fits
    // after it, and the backspace removes one character.
    f->Type("ç");
    f->Type("xyz");  // over the limit: clipped to 4 characters
    f->Backspace();
    // Replaces the text without adding to the recorded changes, but the end-of-edit event still
    // reports it, and the label follows.
    f->SetTextWithoutNotify("q");
    f->DeactivateInputField();
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abç", "abçx", "abç"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"q"}));
    EXPECT_EQ(label->text, "q");
}

TEST(Widgets, RefTableLooksUpLiveReferences) {
    auto* a = Scene::Create("a");
    auto* b = Scene::Create("b");
    RefTable<std::string, SceneObject> panels;
    panels.Set("main", a);
    panels.Set("shop", b);
    // Setting a key again replaces its value and keeps its place in the key order.
    panels.Set("main", b);
    EXPECT_EQ(panels.Get("main"), b);
    EXPECT_EQ(panels.Keys(), (std::vector<std::string>{"main", "shop"}));
    EXPECT_EQ(panels.Get("none"), nullptr);
    // The table does not keep the object alive: after the flush the entry reads as null while its
    // key remains.
    Scene::Destroy(b);
    Scene::FlushDestroyed();
    EXPECT_EQ(panels.Get("shop"), nullptr);
    EXPECT_TRUE(panels.Has("shop"));
}

TEST(Geometry, CameraAndRectangleConversions) {
    Screen::SetSize(1000, 800);
    auto* camObj = Scene::Create("cam");
    auto* cam = camObj->AddComponent<Camera>();
    cam->MatchScreen();
    EXPECT_EQ(cam->ScreenToWorldPoint({100, 200, 0}), (Vec3{100, 200, 0}));
    cam->orthographicSize = 800;  // twice the view: two world units per pixel
    camObj->SetPosition({0, 0, -10});
    // The pixel lies 100 right of the screen's centre, at two units per pixel 200 units. The z of
    // 10 is the distance in front of the camera, which stands at -10, so the point lands on z 0.
    Vec3 w = cam->ScreenToWorldPoint({600, 400, 10});
    EXPECT_EQ(w, (Vec3{200, 0, 0}));
    EXPECT_EQ(cam->WorldToScreenPoint(w), (Vec3{600, 400, 10}));

    auto* canvas = MakeCanvas();
    auto* rect = MakeRect(canvas, "r", {100, 0}, {100, 100});
    Layout::SyncAll();
    Vec2 local;
    EXPECT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(rect->GetComponent<UiRect>(), {610, 420}, nullptr, local));
    EXPECT_EQ(local, (Vec2{10, 20}));
    rect->SetLocalScale({2, 0, 1});  // a zero scale maps to 0, and says so
    EXPECT_FALSE(RectUtility::ScreenPointToLocalPointInRectangle(rect->GetComponent<UiRect>(), {610, 420}, nullptr, local));
    // The pixel is 10 right of the rectangle's centre, and the x scale of 2 halves that to 5.
    EXPECT_EQ(local, (Vec2{5, 0}));
    EXPECT_EQ(RectUtility::WorldToLocal(rect, {620, 440, 3}).y, 0);
    // The same when a parent is scaled to nothing: 0, not the child's offset.
    auto* off = MakeRect(canvas, "off", {100, 50}, {100, 100});
    Layout::SyncAll();
    canvas->SetLocalScale({1, 0, 1});
    EXPECT_FALSE(RectUtility::ScreenPointToLocalPointInRectangle(off->GetComponent<UiRect>(), {610, 420}, nullptr, local));
    EXPECT_EQ(local, (Vec2{10, 0}));
    EXPECT_EQ(RectUtility::WorldToLocal(off, {620, 440, 3}).y, 0);
}

namespace {
// Moves every quad right by its index, through the triangle stream.
class ShiftQuads : public BaseMeshEffect {
public:
    // The triangle stream is read just to check its size, six vertices per quad against four in
    // the mesh. The shift is written back vertex by vertex, and the integer division i / 4 gives
    // the quad: vertices 12 to 15 move by 3.
    void ModifyMesh(VertexHelper& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        ASSERT_EQ(stream.size(), static_cast<size_t>(vh.CurrentVertCount() / 4 * 6));
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.x += static_cast<float>(i / 4);
            vh.SetUIVertex(v, i);
        }
    }
};
}  // namespace

TEST(Widgets, TextMeshHasAQuadPerGlyphAndEffectsRewriteIt) {
    auto* canvas = MakeCanvas();
    auto* t = MakeRect(canvas, "t", {}, {200, 100})->AddComponent<Text>();
    t->fontSize = 10;
    t->alignment = TextAnchor::UpperLeft;
    t->text = "<b>ab</b> c\nd";
    VertexHelper plain = t->BuildMesh();
    ASSERT_EQ(plain.CurrentVertCount(), 16);  // a, b, c, d: no quad for the space or the tags
    UIVertex v;
    plain.PopulateUIVertex(v, 0);
    EXPECT_EQ(v.position, (Vec3{-100, 50, 0}));  // top-left of the first glyph at the rectangle's corner
    plain.PopulateUIVertex(v, 8);                // "c" after the space
    // The space has no quad but still takes up a column: "c" is the third quad, yet stands in
    // column 3 counted from 0, and a column is 6 wide at font size 10.
    EXPECT_FLOAT_EQ(v.position.x, -100 + 3 * 6);
    plain.PopulateUIVertex(v, 13);  // "d" on the second line: its top-right
    // One column right of the left edge gives -94, and one line of 12 below the top gives 38.
    EXPECT_EQ(v.position, (Vec3{-94, 38, 0}));

    auto* shift = t->Owner()->AddComponent<ShiftQuads>();
    VertexHelper moved = t->BuildMesh();
    moved.PopulateUIVertex(v, 12);
    EXPECT_FLOAT_EQ(v.position.x, -100 + 3);
    // Every build starts again from the text, so with the effect disabled nothing of the earlier
    // shift remains.
    shift->SetEnabled(false);
    t->BuildMesh().PopulateUIVertex(v, 12);
    EXPECT_FLOAT_EQ(v.position.x, -100);
}
