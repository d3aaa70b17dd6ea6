#include "app/frontend/ScreenView.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "platform/engine/GameTime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Screen.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/ScreenBlocker.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiState.h"

namespace frontend {
namespace {

using engine::SceneObject;

bool Tappable(SceneObject* o) {
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
        engine::Component* c = o->ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* b = dynamic_cast<engine::Button*>(c)) return b->IsInteractable();
        if (dynamic_cast<engine::IPointerClickHandler*>(c) || dynamic_cast<engine::IPointerDownHandler*>(c)) return true;
    }
    return false;
}

bool Drawn(const engine::Graphic* g) {
    return g->IsActiveAndEnabled() && g->color.a > 0 && !dynamic_cast<const engine::ScreenBlocker*>(g);
}

std::string Clean(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return s;
}

// Texts (and sprite names, when there is no text) under a tappable, in order.
std::string LabelOf(SceneObject* o) {
    std::vector<std::string> texts, sprites;
    std::function<void(SceneObject*)> walk = [&](SceneObject* x) {
        if (!engine::UiState::Shown(x)) return;
        if (auto* t = x->GetComponent<engine::Text>(); t && Drawn(t) && !t->PlainText().empty()) texts.push_back(Clean(t->PlainText()));
        if (auto* i = x->GetComponent<engine::Image>(); i && Drawn(i) && i->sprite) sprites.push_back(i->SpriteName());
        for (size_t k = 0; k < x->ChildCount(); ++k) walk(x->Child(k));
    };
    walk(o);
    std::vector<std::string>& use = texts.empty() ? sprites : texts;
    std::string out;
    for (auto& s : use) out += (out.empty() ? "" : " / ") + s;
    return out;
}

bool OnScreen(const engine::Rect& r) {
    engine::Rect screen{{0, 0}, engine::Screen::Size()};
    return r.Overlaps(screen) && r.Width() > 0 && r.Height() > 0;
}

}  // namespace

void ScreenView::Capture() {
    _elements.clear();
    engine::Layout::SyncAll();
    _blocked = false;
    std::vector<Element> found;
    std::function<void(SceneObject*, bool)> walk = [&](SceneObject* o, bool insideTappable) {
        if (!o->ActiveInHierarchy() || engine::UiState::ScaledAway(o) || engine::UiState::GroupAlpha(o) <= 0) return;
        if (auto* b = o->GetComponent<engine::ScreenBlocker>(); b && b->IsBlocking()) _blocked = true;
        auto* rect = o->GetComponent<engine::UiRect>();
        bool tappable = false;
        if (rect) {
            engine::Rect sr = engine::Layout::ScreenRect(rect);
            if (OnScreen(sr) && !insideTappable && Tappable(o)) {
                Element e{Element::Kind::Target, LabelOf(o), o->Path(), sr, 0, o};
                if (auto* f = o->GetComponent<engine::InputField>()) {
                    e.kind = Element::Kind::Field;
                    e.label = f->GetText();
                } else if (o->GetComponent<engine::Button>()) {
                    e.kind = Element::Kind::Button;
                }
                found.push_back(e);
                tappable = true;
            } else if (OnScreen(sr) && !insideTappable) {
                if (auto* t = o->GetComponent<engine::Text>(); t && Drawn(t) && !t->PlainText().empty())
                    found.push_back({Element::Kind::Text, Clean(t->PlainText()), o->Path(), sr, 0, o});
                else if (auto* i = o->GetComponent<engine::Image>(); i && Drawn(i) && i->sprite)
                    found.push_back({Element::Kind::Image, i->SpriteName(), o->Path(), sr, 0, o});
            }
        }
        for (size_t k = 0; k < o->ChildCount(); ++k) walk(o->Child(k), insideTappable || tappable);
    };
    for (SceneObject* root : engine::Scene::Roots()) walk(root, false);

    // Top to bottom by the upper edge, then left to right.
    std::stable_sort(found.begin(), found.end(), [](const Element& a, const Element& b) {
        float ay = std::round(a.rect.max.y), by = std::round(b.rect.max.y);
        if (ay != by) return ay > by;
        return a.rect.min.x < b.rect.min.x;
    });
    int n = 0;
    for (Element& e : found) {
        if (e.kind == Element::Kind::Text || e.kind == Element::Kind::Image) continue;
        // Numbered only when a tap at its centre reaches it.
        SceneObject* hit = engine::EventSystem::RaycastTop(e.rect.Center());
        SceneObject* target = engine::EventSystem::HandlerOf<engine::IPointerClickHandler>(hit);
        if (!target) target = engine::EventSystem::HandlerOf<engine::IPointerDownHandler>(hit);
        if (target == e.object.Get()) e.number = ++n;
    }
    _elements = std::move(found);
}

const Element* ScreenView::Numbered(int n) const {
    for (auto& e : _elements)
        if (e.number == n && n > 0) return &e;
    return nullptr;
}

std::string ScreenView::Render() const {
    std::string out = fmt::format("--- screen {}x{}, t={:.2f}s{} ---\n", engine::Screen::Width(), engine::Screen::Height(),
                                  engine::GameTime::Time(), _blocked ? ", input blocked" : "");
    if (_elements.empty()) out += "    (nothing shown)\n";
    for (const Element& e : _elements) {
        std::string num = e.number ? fmt::format("[{}]", e.number) : "";
        switch (e.kind) {
            case Element::Kind::Text: out += fmt::format("{:>4} {}\n", num, e.label); break;
            case Element::Kind::Image: out += fmt::format("{:>4} <{}>\n", num, e.label); break;
            case Element::Kind::Button: out += fmt::format("{:>4} ({})  {}\n", num, e.label, e.path); break;
            case Element::Kind::Target: out += fmt::format("{:>4} {{{}}}  {}\n", num, e.label, e.path); break;
            case Element::Kind::Field: {
                auto* f = e.object ? e.object->GetComponent<engine::InputField>() : nullptr;
                bool focused = f && f->IsFocused();
                out += fmt::format("{:>4} [{}{}]  {}\n", num, e.label, focused ? "_" : "", e.path);
                break;
            }
        }
    }
    return out;
}

}  // namespace frontend
