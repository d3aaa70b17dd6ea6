#pragma once
// Extra letter spacing on an interface text: each glyph quad moves right by the
// spacing times its number in the mesh (the first stays). The count runs over
// the whole mesh, so a second line starts with the offset of the quads before
// it, and the text grows to the right whatever its alignment.
#include "platform/engine/ui/MeshEffect.h"

class TextSpacing : public engine::BaseMeshEffect {
public:
    float _textSpacing = 1;  // text units between successive quads; negative draws them closer

    void ModifyMesh(engine::VertexHelper& vh) override;
};
