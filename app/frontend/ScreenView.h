#pragma once
// What a player would see, as lines of text: the visible interface texts,
// images (by sprite name), buttons and fields, top to bottom and left to right,
// with every element a tap at its centre would reach numbered.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Layout.h"

namespace frontend {

struct Element {
    enum class Kind { Text, Image, Button, Field, Target };
    Kind kind;
    std::string label;  // text, sprite name, or a tappable's texts
    std::string path;
    engine::Rect rect;  // screen pixels
    int number = 0;     // 1.. for tappables, 0 otherwise
    engine::ObjectRef object;
};

class ScreenView {
public:
    // Looks at the scene now.
    void Capture();
    const std::vector<Element>& Elements() const { return _elements; }
    // The numbered element, or null.
    const Element* Numbered(int n) const;
    // The listing (without the sounds).
    std::string Render() const;
    bool Blocked() const { return _blocked; }

private:
    std::vector<Element> _elements;
    bool _blocked = false;
};

}  // namespace frontend
