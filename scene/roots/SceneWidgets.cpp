/*
 * Builds interface objects in layers: Rect and FullRect create an object under a parent and give
 * it a rectangle, and the label, screen and button builders start from those two. Picture differs
 * in adding an image to an object that already exists, so its rectangle is the caller's job.
 */
#include "scene/roots/SceneWidgets.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "scene/SceneNames.h"

namespace SceneWidgets {

engine::SceneObject* Rect(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
    engine::SceneObject* o = engine::Scene::Create(name, parent);
    auto* r = o->AddComponent<engine::UiRect>();
    r->anchoredPosition = pos;
    r->size = size;
    return o;
}

engine::SceneObject* FullRect(engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* o = engine::Scene::Create(name, parent);
    auto* r = o->AddComponent<engine::UiRect>();
    // The anchors sit on the parent's opposite corners, so a zero size means no growth or
    // shrinkage against the parent.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->size = {0, 0};
    return o;
}

engine::SceneObject* SmallCanvasScreen(const std::string& name, const std::string& what) {
    engine::SceneObject* canvas = engine::Scene::FindByName(SceneNames::CANVAS_SMALL, true);
    if (!canvas) {
        engine::Log::Error(what + ": no small canvas in the scene");
        return nullptr;
    }
    return FullRect(canvas, name);
}

engine::Text* Label(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos, std::string text,
                    int fontSize) {
    // The rectangle is fixed at 640 by 60 whatever the text; a caller that needs another size sets
    // it on the UiRect afterwards.
    auto* t = Rect(parent, name, pos, {640, 60})->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    return t;
}

// Makes a new sprite per call, so two calls with one name give two separate objects.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name, engine::Vec2 size) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->path = name;
    s->size = size;
    return s;
}

engine::Image* Picture(engine::SceneObject* obj, const std::string& sprite, engine::Vec2 size) {
    auto* img = obj->AddComponent<engine::Image>();
    img->sprite = NamedSprite(sprite, size);
    return img;
}

engine::Button* LabelledButton(engine::SceneObject* parent, const std::string& name, engine::Vec2 pos,
                               engine::Vec2 size, const std::string& sprite, std::string label) {
    engine::SceneObject* o = Rect(parent, name, pos, size);
    Picture(o, sprite, size);
    auto* b = o->AddComponent<engine::Button>();
    // Screens fetch this label again with Find("txt"), so the child's name must stay as it is.
    Label(o, "txt", {0, 0}, std::move(label));
    return b;
}

}  // namespace SceneWidgets
