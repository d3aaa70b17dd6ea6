/*
 * Moves each glyph quad's four vertices from the straight line of text onto a circle as one rigid
 * piece, so glyphs turn but keep their shape.
 */
#include "screens/widgets/CircleText.h"

#include <cmath>

namespace {
// Single-precision trigonometry, rounded from double as the text layout expects.
float Cos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float Sin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
}  // namespace

void CircleText::ModifyMesh(engine::VertexHelper& vh) {
    // A zero radius would divide by zero below, and fewer than four vertices make no quad.
    if (!IsActiveAndEnabled() || radius == 0 || vh.CurrentVertCount() < 4) return;
    float r = static_cast<float>(radius);
    int quads = vh.CurrentVertCount() / 4;
    engine::UIVertex v[4];
    for (int q = 0; q < quads; ++q) {
        for (int k = 0; k < 4; ++k) vh.PopulateUIVertex(v[k], 4 * q + k);
        engine::Vec3 p0 = v[0].position, p2 = v[2].position;
        engine::Vec3 c = p0 + (p2 - p0) * 0.5f;
        // Angle zero offset is the top of the circle. With radius 100, spaceCoff 1 and centre x
        // 50, theta is 1.0708, the centre lands at x 47.9 and alpha is about -28.6 degrees.
        float theta = kHalfPi - c.x * spaceCoff / r;
        engine::Vec3 at{r * Cos(theta), r * Sin(theta), 0};
        float alpha = theta * 180.0f / kPi - 90.0f;
        float rad = alpha * kPi / 180.0f;
        float ca = Cos(rad), sa = Sin(rad);
        for (int k = 0; k < 4; ++k) {
            engine::Vec3 u = v[k].position - c;
            float y = at.y + u.x * sa + u.y * ca;
            v[k].position = {at.x + u.x * ca - u.y * sa, y + c.y - r, u.z};
            vh.SetUIVertex(v[k], 4 * q + k);
        }
    }
}
