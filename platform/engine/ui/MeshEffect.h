#pragma once
// Generated geometry of interface graphics, and the effects that rewrite it.
//
// A text's mesh has one quad per drawn glyph (whitespace and rich-text tags
// emit none), in reading order, four vertices each: top-left, top-right,
// bottom-right, bottom-left. Each time the mesh is built, the enabled mesh
// effects on the text's object get it in component order.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

namespace engine {

struct UIVertex {
    Vec3 position{};
    Rgba color{1, 1, 1, 1};
    Vec2 uv0{};
    Vec3 normal{0, 0, -1};
    float tangent[4] = {1, 0, 0, -1};
};

class VertexHelper {
public:
    int CurrentVertCount() const { return static_cast<int>(_verts.size()); }
    int CurrentIndexCount() const { return static_cast<int>(_verts.size() / 4 * 6); }
    void PopulateUIVertex(UIVertex& v, int i) const { v = _verts.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { _verts.at(static_cast<size_t>(i)) = v; }
    void AddVert(const UIVertex& v) { _verts.push_back(v); }
    // The quads as a triangle list: 0, 1, 2, then 2, 3, 0 of each quad.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    void Clear() { _verts.clear(); }
    const std::vector<UIVertex>& Vertices() const { return _verts; }

private:
    std::vector<UIVertex> _verts;
};

class BaseMeshEffect : public Component {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
