/*
 * Unrolls the helper's four-vertex quads into a flat list of triangle corners, replacing whatever
 * the caller's vector held.
 */
#include "platform/engine/ui/MeshEffect.h"

namespace engine {

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0};
    for (size_t q = 0; q + 4 <= _verts.size(); q += 4)
        for (int k : kOrder) stream.push_back(_verts[q + static_cast<size_t>(k)]);
}

}  // namespace engine
