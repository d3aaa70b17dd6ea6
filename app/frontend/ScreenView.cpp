/*
 * Turns the laid-out scene into a numbered text listing that typed commands can point into.
 * Capture walks the object tree into nested groups, flattens them, sorted, into _lines and
 * _elements, and last asks the event system which tappables a tap would reach. Numbered and Render
 * read what the latest Capture stored, so Capture has to run first, and again once the scene has
 * changed. Render still asks the live engine for the clock, the screen size and a field's focus.
 */
#include "app/frontend/ScreenView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "platform/engine/GameTime.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Screen.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/ScreenBlocker.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiState.h"

namespace frontend {
namespace {

using engine::SceneObject;

// The first enabled component that is a button or a pointer handler decides. Button is tested
// before the handler interfaces, so one that is not interactable makes the object plain even when
// a click handler follows it; its texts are then listed as ordinary texts.
bool Tappable(SceneObject* o) {
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        engine::Component* c = o->ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* b = dynamic_cast<engine::Button*>(c)) return b->IsInteractable();
        if (dynamic_cast<engine::IPointerClickHandler*>(c) || dynamic_cast<engine::IPointerDownHandler*>(c)) return true;
    }
    return false;
}

// A ScreenBlocker is a Graphic but nothing to see; Capture reports it through _blocked instead.
bool Drawn(const engine::Graphic* g) {
    return g->IsActiveAndEnabled() && g->color.a > 0 && !dynamic_cast<const engine::ScreenBlocker*>(g);
}

// Keeps a text on one line of the listing, whatever breaks it holds.
std::string Clean(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return s;
}

// No text, a hidden text and an empty one all give "", which callers take as "not a text element".
std::string ShownText(SceneObject* o) {
    auto* t = o->GetComponent<engine::Text>();
    return t && Drawn(t) ? Clean(t->PlainText()) : "";
}

// A text named "cap_..." captions the text after it: "Attack: 3" (a colon of its own is kept).
bool IsCaption(const SceneObject* o) { return o->Name().rfind("cap_", 0) == 0; }
// Both "Attack" and "Attack:" with "3" give "Attack: 3".
std::string Captioned(const std::string& caption, const std::string& text) {
    return caption + (caption.ends_with(':') ? " " : ": ") + text;
}

// The texts under a tappable, in order.
std::string TextsOf(SceneObject* o) {
    std::string out, caption;  // a caption waits for the text it captions
    auto add = [&](const std::string& t) { out += (out.empty() ? "" : " / ") + t; };
    // Parents come before their children, and a hidden object takes its whole subtree out. A
    // caption "Attack" followed by the texts "3" and "Go" gives "Attack: 3 / Go".
    std::function<void(SceneObject*)> walk = [&](SceneObject* x) {
        if (!engine::UiState::Shown(x)) return;
        if (std::string t = ShownText(x); !t.empty()) {
            if (IsCaption(x)) {
                // Two captions in a row: the first has no text to caption, so it is added alone
                // rather than lost.
                if (!caption.empty()) add(caption);
                caption = t;
            } else {
                add(caption.empty() ? t : Captioned(caption, t));
                caption.clear();
            }
        }
        for (size_t k = 0; k < x->ChildCount(); ++k) walk(x->Child(k));
    };
    walk(o);
    if (!caption.empty()) add(caption);
    return out;
}

// A name in words, without the words that only say what kind of object it is.
std::string WordsWithout(const std::string& name, std::initializer_list<const char*> drop) {
    // Words has already spelled out the abbreviations, so the drop list holds full words:
    // "btn_close" becomes "button close", then "close". A name made up of dropped words alone
    // gives "".
    std::string words = ScreenView::Words(name), out;
    size_t at = 0;
    while (at < words.size()) {
        size_t end = words.find(' ', at);
        if (end == std::string::npos) end = words.size();
        std::string w = words.substr(at, end - at);
        if (std::find(drop.begin(), drop.end(), w) == drop.end()) out += (out.empty() ? "" : " ") + w;
        at = end + 1;
    }
    return out;
}

// A rectangle without area is left out even when it lies inside the screen.
bool OnScreen(const engine::Rect& r) {
    engine::Rect screen{{0, 0}, engine::Screen::Size()};
    return r.Overlaps(screen) && r.Width() > 0 && r.Height() > 0;
}

bool StartsGroup(SceneObject* o, bool childOfCanvas) {
    return childOfCanvas || o->Name().rfind("panel_", 0) == 0 || o->GetComponent<engine::CanvasGroup>();
}

// A group while the scene is walked.
struct Node {
    // The elements are indices into Capture's working list, not into _elements; emit gives them
    // their final places.
    std::string heading, path;
    std::vector<size_t> elements;
    std::vector<Node> groups;
    bool Empty() const { return elements.empty() && groups.empty(); }
};

}  // namespace

std::string ScreenView::Words(const std::string& name) {
    static const std::map<std::string, std::string> kAbbreviations = {
        {"msg", "message"}, {"btn", "button"}, {"txt", "text"},  {"img", "image"},
        {"ipt", "field"},   {"bg", "background"}, {"num", "number"}, {"nums", "numbers"}, {"btns", "buttons"},
    };
    static const char* kKindWords[] = {"panel", "pnl", "pos", "canvas", "obj", "ui"};
    std::vector<std::string> words;
    std::string w;
    // Leading or doubled separators leave w empty and add no word. The clear is needed because a
    // moved-from string has unspecified content.
    auto flush = [&] {
        if (!w.empty()) words.push_back(std::move(w));
        w.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '_' || c == '-' || c == ' ' || c == '.') {
            flush();
            continue;
        }
        // "communityNotice" -> community notice
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1]))) flush();
        // A run of capitals stays one word, as the split needs a lower-case letter before the
        // capital: "HPBar" gives "hpbar".
        w += static_cast<char>(std::tolower(c));
    }
    flush();
    // Kind words go from the front only, and the last word stays: "ui_panel_bg" reads
    // "background", but "panel" alone stays "panel". They are compared before abbreviations are
    // expanded.
    while (words.size() > 1 && std::find(std::begin(kKindWords), std::end(kKindWords), words.front()) != std::end(kKindWords))
        words.erase(words.begin());
    std::string out;
    for (auto& word : words) {
        auto it = kAbbreviations.find(word);
        out += (out.empty() ? "" : " ") + (it == kAbbreviations.end() ? word : it->second);
    }
    return out;
}

void ScreenView::Capture() {
    _elements.clear();
    _lines.clear();
    // The rectangles read below come from the layout, so it is brought up to date first.
    engine::Layout::SyncAll();
    _blocked = false;
    std::vector<Element> found;

    // Lists o in the given group if there is something to list. True means a tappable was added
    // and walk must not go below it; a text or picture is added too but gives false, so its
    // children are still visited.
    auto addElement = [&](SceneObject* o, Node& into) {
        auto* rect = o->GetComponent<engine::UiRect>();
        if (!rect) return false;
        engine::Rect sr = engine::Layout::ScreenRect(rect);
        // Being off screen rules out this object alone: walk goes on to its children, which may
        // lie on screen.
        if (!OnScreen(sr)) return false;
        Element e{Element::Kind::Target, "", "", "", o->Path(), sr, 0, o};
        if (Tappable(o)) {
            if (auto* i = o->GetComponent<engine::Image>(); i && Drawn(i) && i->sprite) e.sprite = i->SpriteName();
            if (auto* f = o->GetComponent<engine::InputField>()) {
                e.kind = Element::Kind::Field;
                e.label = f->GetText();
                engine::Text* ph = f->placeholder.Get();
                // What the field is for: the placeholder, else the name, else "text". "ipt_name"
                // reads "field name" and so gives "name"; a bare "ipt" leaves nothing and gives
                // "text".
                e.purpose = ph ? Clean(ph->PlainText()) : "";
                if (e.purpose.empty()) e.purpose = WordsWithout(o->Name(), {"field", "input"});
                if (e.purpose.empty()) e.purpose = "text";
            } else {
                if (o->GetComponent<engine::Button>()) e.kind = Element::Kind::Button;
                e.label = TextsOf(o);
                if (e.label.empty()) e.label = WordsWithout(o->Name(), {"button"});
            }
        } else if (std::string t = ShownText(o); !t.empty()) {
            e.kind = Element::Kind::Text;
            e.label = t;
            e.caption = IsCaption(o);
        } else if (auto* i = o->GetComponent<engine::Image>(); i && Drawn(i) && i->sprite) {
            e.kind = Element::Kind::Image;
            e.label = i->SpriteName();
        } else {
            return false;
        }
        bool tappable = e.kind != Element::Kind::Text && e.kind != Element::Kind::Image;
        // The index is taken before the push, so it names the slot that e is about to fill.
        into.elements.push_back(found.size());
        found.push_back(std::move(e));
        return tappable;
    };

    std::function<void(SceneObject*, Node&, bool)> walk = [&](SceneObject* o, Node& cur, bool childOfCanvas) {
        // Each of these hides the whole subtree, so nothing below is looked at, not even a
        // blocker.
        if (!o->ActiveInHierarchy() || engine::UiState::ScaledAway(o) || engine::UiState::GroupAlpha(o) <= 0) return;
        if (auto* b = o->GetComponent<engine::ScreenBlocker>(); b && b->IsBlocking()) _blocked = true;
        bool tappable = Tappable(o);
        Node own;
        // A text is an element, never a group; a picture may be a panel's backdrop.
        bool group = !tappable && ShownText(o).empty() && StartsGroup(o, childOfCanvas);
        // A tappable never opens a group, so the early return after addElement cannot lose a
        // filled own.
        Node& into = group ? own : cur;
        if (group) {
            own.heading = Words(o->Name());
            if (own.heading.empty()) own.heading = o->Name();
            own.path = o->Path();
        }
        // A tappable is one element, its texts its label.
        if (addElement(o, into)) return;
        bool canvas = o->GetComponent<engine::Canvas>() != nullptr;
        for (size_t k = 0; k < o->ChildCount(); ++k) walk(o->Child(k), into, canvas);
        if (!group || own.Empty()) return;
        // Headed once when it holds nothing but one group.
        while (own.elements.empty() && own.groups.size() == 1) {
            // Moved out first, because assigning own.groups destroys the vector that held this
            // inner group. The outer heading and path are kept: "panel_a" holding only "panel_b"
            // is headed "a".
            Node inner = std::move(own.groups.front());
            own.elements = std::move(inner.elements);
            own.groups = std::move(inner.groups);
        }
        cur.groups.push_back(std::move(own));
    };

    // Back to front: canvases by their sorting order, then in hierarchy order.
    std::vector<SceneObject*> roots = engine::Scene::Roots();
    // A root without a canvas counts as order 0; the stable sort keeps roots of equal order as the
    // scene lists them.
    auto order = [](SceneObject* r) {
        auto* c = r->GetComponent<engine::Canvas>();
        return c ? c->sortingOrder : 0;
    };
    std::stable_sort(roots.begin(), roots.end(), [&](SceneObject* a, SceneObject* b) { return order(a) < order(b); });
    Node top;
    for (SceneObject* root : roots) walk(root, top, false);

    // Lines in listing order; elements renumbered to it.
    std::function<void(Node&, int)> emit = [&](Node& n, int depth) {
        if (!n.heading.empty() || depth > 0) _lines.push_back({depth, -1, n.heading, n.path});
        // Screen y grows upwards, so the larger top edge comes first. Tops are rounded to whole
        // pixels so that a tiny offset does not break a row: 100.2 and 99.8 both count as 100 and
        // are ordered by their left edges. Sorting comes before the moves below, which empty the
        // entries of found.
        std::stable_sort(n.elements.begin(), n.elements.end(), [&](size_t a, size_t b) {
            float ay = std::round(found[a].rect.max.y), by = std::round(found[b].rect.max.y);
            if (ay != by) return ay > by;
            return found[a].rect.min.x < found[b].rect.min.x;
        });
        for (size_t i : n.elements) {
            // The line refers to the slot that the next push fills.
            _lines.push_back({depth, static_cast<int>(_elements.size()), "", ""});
            _elements.push_back(std::move(found[i]));
        }
        for (Node& g : n.groups) emit(g, depth + 1);
    };
    emit(top, 0);

    int number = 0;
    for (Element& e : _elements) {
        if (e.kind == Element::Kind::Text || e.kind == Element::Kind::Image) continue;
        // Numbered only when a tap at its centre reaches it.
        SceneObject* hit = engine::EventSystem::RaycastTopAsLaidOut(e.rect.Center());
        // A click handler is preferred; a press handler is looked for only when the hit has none.
        SceneObject* target = engine::EventSystem::HandlerOf<engine::IPointerClickHandler>(hit);
        if (!target) target = engine::EventSystem::HandlerOf<engine::IPointerDownHandler>(hit);
        // Elements that a tap misses keep 0 and use up no number, so the numbers have no gaps.
        if (target == e.object.Get()) e.number = ++number;
    }
}

// The test for n > 0 keeps 0 from matching an unnumbered element. The pointer refers into
// _elements, so it is good only until the next Capture.
const Element* ScreenView::Numbered(int n) const {
    for (auto& e : _elements)
        if (e.number == n && n > 0) return &e;
    return nullptr;
}

std::string ScreenView::Render(bool verbose) const {
    std::string out = verbose ? fmt::format("--- screen {}x{}, t={:.2f}s ---\n", engine::Screen::Width(),
                                            engine::Screen::Height(), engine::GameTime::Time())
                              : std::string("--- screen ---\n");
    auto shown = [&](const Line& l) {
        return l.element >= 0 && (verbose || _elements[static_cast<size_t>(l.element)].kind != Element::Kind::Image);
    };
    bool any = false;
    for (size_t i = 0; i < _lines.size(); ++i) {
        const Line& line = _lines[i];
        // Depths 0 and 1 both start at the margin; each deeper level adds two spaces, so depth 3
        // gets four.
        std::string indent(static_cast<size_t>(2 * std::max(0, line.depth - 1)), ' ');
        if (line.element < 0) {
            // A heading over nothing shown (a group of pictures) is left out.
            bool holds = false;
            // Looks ahead to the next heading of the same or a lesser depth, which ends this
            // group. Deeper headings are passed over, so an element in a nested group keeps the
            // outer heading too.
            for (size_t j = i + 1; j < _lines.size() && !holds; ++j) {
                if (_lines[j].element < 0 && _lines[j].depth <= line.depth) break;
                holds = shown(_lines[j]);
            }
            if (!holds) continue;
            std::string where = verbose ? fmt::format(" ({})", line.path) : "";
            if (line.depth <= 1) out += fmt::format("== {}{} ==\n", line.heading, where);
            else out += fmt::format("{}-- {}{} --\n", indent, line.heading, where);
            continue;
        }
        if (!shown(line)) continue;
        const Element& e = _elements[static_cast<size_t>(line.element)];
        any = true;
        // An unnumbered element gets blanks: the column is four wide, which keeps texts aligned up
        // to "[99]".
        std::string num = e.number ? fmt::format("[{}]", e.number) : "";
        std::string what;
        switch (e.kind) {
            case Element::Kind::Text:
                what = e.label;
                // A caption and the text it captions make one line.
                if (const Line* next = i + 1 < _lines.size() ? &_lines[i + 1] : nullptr;
                    e.caption && next && next->element >= 0 && next->depth == line.depth &&
                    _elements[static_cast<size_t>(next->element)].kind == Element::Kind::Text) {
                    const Element& value = _elements[static_cast<size_t>(next->element)];
                    // Skips the value's own line, which is printed here; the continue below
                    // belongs to the for loop, not the switch. In the verbose view the path shown
                    // is the value's.
                    ++i;
                    out += fmt::format("{:>4} {}{}{}\n", num, indent, Captioned(e.label, value.label),
                                       verbose ? "  " + value.path : "");
                    continue;
                }
                break;
            case Element::Kind::Image: what = "<" + e.label + ">"; break;
            case Element::Kind::Button:
            case Element::Kind::Target: what = "(" + e.label + ")"; break;
            case Element::Kind::Field: {
                // The object may have gone since Capture, so the reference is tested first. The
                // label is the captured text but the focus is read now; a focused field reads
                // "name: [abc_]".
                auto* f = e.object ? e.object->GetComponent<engine::InputField>() : nullptr;
                bool focused = f && f->IsFocused();
                what = fmt::format("{}: [{}{}]", e.purpose, e.label, focused ? "_" : "");
                break;
            }
        }
        if (verbose && !e.sprite.empty()) what += " <" + e.sprite + ">";
        out += fmt::format("{:>4} {}{}{}\n", num, indent, what, verbose ? "  " + e.path : "");
    }
    // Only printed elements set any, so a screen of nothing but pictures says this in the plain
    // view.
    if (!any) out += "     (nothing shown)\n";
    if (_blocked) out += "     (input is blocked for now)\n";
    return out;
}

}  // namespace frontend
