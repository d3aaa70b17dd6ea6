/*
 * Lays a string out as quads on a fixed grid of character cells. Tags are stripped first, the
 * remaining bytes become lines of drawn and blank cells, and the block is aligned in the owner's
 * rectangle. Only then do the owner's enabled mesh effects get the vertices, so they see final
 * positions. Nothing is cached between builds.
 */
#include "platform/engine/ui/Text.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/engine/UiRect.h"
#include "platform/engine/ui/Layout.h"

namespace engine {

std::string Text::PlainText() const { return richText ? StripTags(text) : text; }

std::string Text::StripTags(const std::string& s) {
    static constexpr std::array<std::string_view, 5> kTags = {"b", "i", "size", "color", "material"};
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                // For "<color=#E3B516>" the name is cut at '=' to "color", and "</size>" loses its
                // slash to give "size". An unknown name, or a '<' that is never closed, is copied
                // as ordinary text.
                std::string_view tag(s.data() + i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
                tag = tag.substr(0, tag.find('='));
                bool known = false;
                for (auto k : kTags) known = known || tag == k;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out += s[i++];
    }
    return out;
}

VertexHelper Text::BuildMesh() const {
    // Lines of glyph counts; a glyph is a UTF-8 character that is not whitespace.
    std::string plain = PlainText();
    std::vector<std::vector<bool>> lines(1);  // per character: draws a quad
    for (size_t i = 0; i < plain.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(plain[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter
        // takes one cell.
        if ((c & 0xC0) == 0x80) continue;
        if (c == '\n') {
            lines.emplace_back();
            continue;
        }
        // Whitespace stays in the line as a blank cell, so it still counts towards the width and
        // moves later glyphs along.
        lines.back().push_back(!(c == ' ' || c == '\t' || c == '\r'));
    }
    float advance = 0.6f * static_cast<float>(fontSize);
    float lineHeight = 1.2f * static_cast<float>(fontSize);
    Rect area;
    if (Owner())
        if (auto* r = Owner()->GetComponent<UiRect>()) area = Layout::LocalRect(r);
    // Relies on the order of TextAnchor: MiddleRight is 5, which gives column 2 and row 1.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float height = lineHeight * static_cast<float>(lines.size());
    // At font size 20, two lines are 48 high; centred on y = 0 they start at 24 and end at -24.
    float top = row == 0 ? area.max.y : (row == 1 ? area.Center().y + height / 2 : area.min.y + height);
    VertexHelper vh;
    for (size_t l = 0; l < lines.size(); ++l) {
        float width = advance * static_cast<float>(lines[l].size());
        float x = col == 0 ? area.min.x : (col == 1 ? area.Center().x - width / 2 : area.max.x - width);
        float y0 = top - lineHeight * static_cast<float>(l);
        float y1 = y0 - lineHeight;
        for (bool drawn : lines[l]) {
            if (drawn) {
                for (Vec2 p : {Vec2{x, y0}, Vec2{x + advance, y0}, Vec2{x + advance, y1}, Vec2{x, y1}}) {
                    UIVertex v;
                    v.position = {p.x, p.y, 0};
                    v.color = color;
                    vh.AddVert(v);
                }
            }
            x += advance;
        }
    }
    if (Owner())
        for (auto* e : Owner()->GetComponents<BaseMeshEffect>())
            if (e->IsActiveAndEnabled()) e->ModifyMesh(vh);
    return vh;
}

}  // namespace engine
