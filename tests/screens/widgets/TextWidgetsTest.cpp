// Letter spacing and text on an arc, on the quads the engine's text generates.
// Texts of font size 20: glyph quads 12 wide and 24 tall, in a 36 x 24 (or 48)
// rectangle centred on the origin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/widgets/CircleText.h"
#include "screens/widgets/TextSpacing.h"

using engine::TextAnchor;
using engine::Vec2;
using engine::Vec3;

namespace {

engine::Text* MakeText(const std::string& s, TextAnchor align = TextAnchor::MiddleCenter, Vec2 size = {36, 24}) {
    auto* o = engine::Scene::Create("txt");
    o->AddComponent<engine::UiRect>()->size = size;
    auto* t = o->AddComponent<engine::Text>();
    t->text = s;
    t->fontSize = 20;
    t->alignment = align;
    return t;
}

std::vector<Vec3> Positions(const engine::VertexHelper& vh) {
    std::vector<Vec3> out;
    for (auto& v : vh.Vertices()) out.push_back(v.position);
    return out;
}

void ExpectNear(const std::vector<Vec3>& got, const std::vector<Vec2>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << "vertex " << i;
        EXPECT_EQ(got[i].z, 0) << "vertex " << i;
    }
}

// The quads with these left edges, 12 wide, rows from the given tops, 24 tall.
std::vector<Vec2> Quads(std::vector<Vec2> leftTops) {
    std::vector<Vec2> out;
    for (Vec2 p : leftTops)
        for (Vec2 c : {Vec2{0, 0}, Vec2{12, 0}, Vec2{12, -24}, Vec2{0, -24}}) out.push_back(p + c);
    return out;
}

struct SpacingCase {
    const char* text;
    TextAnchor align;
    float spacing;
    std::vector<Vec2> quads;  // left edge and top of each quad after the effect
};

}  // namespace

TEST(TextSpacing, EachQuadMovesBySpacingTimesItsNumberInTheMesh) {
    const SpacingCase cases[] = {
        {"a", TextAnchor::MiddleCenter, 5, {{-6, 12}}},  // one glyph: unchanged
        {"abc", TextAnchor::MiddleCenter, 3, {{-18, 12}, {-3, 12}, {12, 12}}},
        {"abc", TextAnchor::MiddleCenter, 0, {{-18, 12}, {-6, 12}, {6, 12}}},
        {"abc", TextAnchor::MiddleCenter, -2, {{-18, 12}, {-8, 12}, {2, 12}}},
        // The second line's first quad carries the two quads before it.
        {"ab\nc", TextAnchor::UpperLeft, 3, {{-18, 24}, {-3, 24}, {-12, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " spacing " + std::to_string(c.spacing));
        engine::Text* t = MakeText(c.text, c.align, {36, 48});
        t->Owner()->AddComponent<TextSpacing>()->_textSpacing = c.spacing;
        ExpectNear(Positions(t->BuildMesh()), Quads(c.quads));
    }
}

TEST(TextSpacing, ADisabledEffectAndVertexDataBesidesPositionsStayAsGenerated) {
    engine::Text* t = MakeText("abc");
    t->color = {0.2f, 0.4f, 0.6f, 1};
    auto* fx = t->Owner()->AddComponent<TextSpacing>();
    fx->_textSpacing = 4;
    fx->SetEnabled(false);
    ExpectNear(Positions(t->BuildMesh()), Quads({{-18, 12}, {-6, 12}, {6, 12}}));
    fx->SetEnabled(true);
    engine::VertexHelper spaced = t->BuildMesh();
    for (auto& v : spaced.Vertices()) EXPECT_EQ(v.color, (engine::Rgba{0.2f, 0.4f, 0.6f, 1}));
}

TEST(CircleText, QuadsTurnOntoTheArcAroundTheirCentres) {
    engine::Text* t = MakeText("abc");
    t->Owner()->AddComponent<CircleText>();  // radius 100, spaceCoff 1
    ExpectNear(Positions(t->BuildMesh()),
               {// left of x = 0: down the left side, tilted anticlockwise (6.875 degrees)
                {-19.3646f, 10.4763f}, {-7.4509f, 11.9128f}, {-4.5778f, -11.9146f}, {-16.4915f, -13.3511f},
                // centred on x = 0: in place, upright
                {-6, 12}, {6, 12}, {6, -12}, {-6, -12},
                // right of it: mirrored
                {7.4509f, 11.9128f}, {19.3646f, 10.4763f}, {16.4915f, -13.3511f}, {4.5778f, -11.9146f}});

    // A negative radius bends the other way: the outer quads rise.
    t->Owner()->GetComponent<CircleText>()->radius = -100;
    auto bent = Positions(t->BuildMesh());
    ExpectNear({bent.begin() + 8, bent.end()}, {{4.5778f, 11.9146f}, {16.4915f, 13.3511f}, {19.3646f, -10.4763f}, {7.4509f, -11.9128f}});
}

TEST(CircleText, AGlyphHalfARadianAlongTheArc) {
    // A quad centred at (50, 0): theta = pi/2 - 0.5, turned by about -28.648 degrees.
    engine::VertexHelper vh;
    for (Vec2 p : {Vec2{40, 5}, Vec2{60, 5}, Vec2{60, -5}, Vec2{40, -5}}) {
        engine::UIVertex v;
        v.position = {p.x, p.y, 0};
        v.uv0 = p;
        vh.AddVert(v);
    }
    auto* fx = engine::Scene::Create("txt")->AddComponent<CircleText>();
    fx->ModifyMesh(vh);
    ExpectNear(Positions(vh), {{41.5639f, -3.0596f}, {59.1155f, -12.6481f}, {54.3213f, -21.4239f}, {36.7696f, -11.8354f}});
    EXPECT_EQ(vh.Vertices()[1].uv0, (Vec2{60, 5}));  // only positions change

    // A quarter of the circle along (x = radius x pi/2): the quad stands on its side.
    fx->radius = 20;
    engine::VertexHelper side;
    for (Vec2 p : {Vec2{29.4159f, 2}, Vec2{33.4159f, 2}, Vec2{33.4159f, -2}, Vec2{29.4159f, -2}}) {
        engine::UIVertex v;
        v.position = {p.x, p.y, 0};
        side.AddVert(v);
    }
    fx->ModifyMesh(side);
    ExpectNear(Positions(side), {{22, -18}, {22, -22}, {18, -22}, {18, -18}});
}

TEST(CircleText, ZeroRadiusOrADisabledEffectLeavesTheText) {
    engine::Text* t = MakeText("abc");
    auto* fx = t->Owner()->AddComponent<CircleText>();
    fx->radius = 0;
    ExpectNear(Positions(t->BuildMesh()), Quads({{-18, 12}, {-6, 12}, {6, 12}}));
    fx->radius = 100;
    fx->SetEnabled(false);
    ExpectNear(Positions(t->BuildMesh()), Quads({{-18, 12}, {-6, 12}, {6, 12}}));
}
