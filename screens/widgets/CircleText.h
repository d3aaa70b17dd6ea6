#pragma once
// Bends an interface text onto an arc: each glyph quad is carried along a circle
// of `radius` whose top touches the quad's centre at x = 0, by an arc length of
// its centre's x offset times spaceCoff, and turned to stand on the circle.
// Each quad's circle sits `radius` below its own centre, so lines and glyphs of
// different heights keep their vertical offsets. Single precision throughout.
#include "platform/engine/ui/MeshEffect.h"

class CircleText : public engine::BaseMeshEffect {
public:
    int radius = 100;  // 0: off; negative bends the other way
    float spaceCoff = 1;

    void ModifyMesh(engine::VertexHelper& vh) override;
};
