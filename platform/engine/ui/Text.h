#pragma once
// An interface text. The string is kept exactly as set: rich-text tags such as
// <size=35> or <color=#E3B516> pass through for the renderer to read.
#include <string>

#include "platform/engine/Graphic.h"
#include "platform/engine/ui/MeshEffect.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;

    // The text without rich-text tags (what a reader sees).
    std::string PlainText() const;
    // The glyph quads of the text laid out in its rectangle (a fixed advance of
    // 0.6 x fontSize, lines 1.2 x fontSize apart), after the mesh effects.
    VertexHelper BuildMesh() const;
    static std::string StripTags(const std::string& s);
};

}  // namespace engine
