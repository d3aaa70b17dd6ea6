#include "platform/engine/ui/Text.h"

#include <array>
#include <string_view>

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

}  // namespace engine
