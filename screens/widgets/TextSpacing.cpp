#include "screens/widgets/TextSpacing.h"

#include <vector>

void TextSpacing::ModifyMesh(engine::VertexHelper& vh) {
    if (!IsActiveAndEnabled() || vh.CurrentVertCount() == 0) return;
    std::vector<engine::UIVertex> stream;
    vh.GetUIVertexStream(stream);
    if (stream.size() < 7) return;
    // Six entries per quad (0, 1, 2, 2, 3, 0): entries 0, 1, 2 and 4 carry the
    // quad's four vertices; 3 and 5 repeat vertices 2 and 0.
    for (size_t i = 6; i < stream.size(); ++i) {
        int g = static_cast<int>(i / 6), k = static_cast<int>(i % 6);
        engine::UIVertex v = stream[i];
        v.position.x += _textSpacing * static_cast<float>(g);
        if (k <= 2) vh.SetUIVertex(v, 4 * g + k);
        else if (k == 4) vh.SetUIVertex(v, 4 * g + 3);
    }
}
