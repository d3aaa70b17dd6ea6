#pragma once
// What a player would see, as lines of text, grouped by panel.
//
// Elements: the visible texts, buttons (by the texts on them, or by their name
// when they carry none), fields (by their placeholder, or their name, as what
// they are for) and other tappable objects; images only in the verbose view.
// An element is numbered only when a tap at its centre reaches it; numbers run
// in listing order.
//
// Groups follow the objects: every child of a canvas (a screen, a dialog
// layer, a notice's anchor), every object named "panel_..." and every object
// with a CanvasGroup holds its own group, headed by its name in words
// ("panel_custom" reads "custom", "msg_box" "message box"). A group lists its
// elements top to bottom, left to right, then its own groups in drawing order;
// canvases come back to front, so what lies on top is listed last. A group
// holding nothing but one group is headed once. A text named "cap_..."
// captions the text after it, on one line ("Attack: 3"; in a tappable's label too).
//
// The verbose view adds the screen size, the clock, images by sprite name and
// the object path of every element and group.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Layout.h"

namespace frontend {

struct Element {
    enum class Kind { Text, Image, Button, Field, Target };
    Kind kind;
    std::string label;  // text; sprite name; a tappable's texts or name; a field's text
    std::string purpose;  // fields: what the field is for
    std::string sprite;   // a tappable's own image (verbose view)
    std::string path;
    engine::Rect rect;  // screen pixels
    int number = 0;     // 1.. for tappables a tap reaches, 0 otherwise
    engine::ObjectRef object;
    bool caption = false;  // a text that captions the text after it ("cap_..." objects)
};

class ScreenView {
public:
    // Looks at the scene now.
    void Capture();
    // In listing order.
    const std::vector<Element>& Elements() const { return _elements; }
    // The numbered element, or null.
    const Element* Numbered(int n) const;
    // The listing (without the sounds and the status line).
    std::string Render(bool verbose = false) const;
    bool Blocked() const { return _blocked; }

    // An object name in words: "panel_custom" -> "custom", "msg_box" -> "message box".
    static std::string Words(const std::string& name);

private:
    struct Line {
        int depth;            // group nesting: 0 outside any group
        int element = -1;     // index into _elements, or -1 for a heading
        std::string heading;  // the group's name in words
        std::string path;     // the group's object path
    };
    std::vector<Element> _elements;
    std::vector<Line> _lines;
    bool _blocked = false;
};

}  // namespace frontend
