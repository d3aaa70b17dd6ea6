/*
 * Builds a small interface by hand: a canvas with labels, a button and a text field, plus a sound
 * source outside the canvas. Helpers create each object with its rectangle or text, and the
 * builder then wires two callbacks that outlive it: a press raises the counter and plays the clip,
 * and an edit rewrites the greeting. The clip must be registered under its key, because each press
 * looks it up by that key.
 */
#include "app/frontend/DemoScene.h"

#include <memory>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/geometry/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace frontend {
namespace {

using namespace engine;

SceneObject* Rect(SceneObject* parent, const char* name, Vec2 pos, Vec2 size) {
    auto* o = Scene::Create(name, parent);
    auto* r = o->AddComponent<UiRect>();
    r->anchoredPosition = pos;
    r->size = size;
    return o;
}

Text* Label(SceneObject* parent, const char* name, Vec2 pos, std::string text) {
    auto* t = Rect(parent, name, pos, {600, 60})->AddComponent<Text>();
    t->text = std::move(text);
    return t;
}

std::shared_ptr<Sprite> MakeSprite(const char* name, Vec2 size) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->size = size;
    return s;
}

}  // namespace

void BuildDemoScreen() {
    // Held until the function returns, so every object below is created during its lifetime.
    Scene::Build build;
    auto click = std::make_shared<AudioClip>();
    click->name = "click";
    click->length = 0.1f;
    Resources::Add("sound/click", click);
    auto* sound = Scene::Create("SoundSystem")->AddComponent<AudioSource>();

    auto* canvas = Scene::Create("DemoCanvas");
    canvas->AddComponent<UiRect>();
    canvas->AddComponent<Canvas>()->sortingOrder = 100;
    Label(canvas, "title", {0, 400}, "<size=48><color=#E3B516>Kestrelmoor</color></size>");
    Label(canvas, "note", {0, 330}, "(demo screen: the game scene shows nothing yet)");
    Text* counter = Label(canvas, "counter", {0, 150}, "Taps: 0");

    auto* btnObj = Rect(canvas, "btn_tap", {0, 50}, {300, 90});
    btnObj->AddComponent<Image>()->sprite = MakeSprite("button_gold", {300, 90});
    auto* btn = btnObj->AddComponent<Button>();
    Label(btnObj, "label", {}, "Tap me");

    auto* fieldObj = Rect(canvas, "name", {0, -100}, {500, 70});
    fieldObj->AddComponent<Image>();
    auto* field = fieldObj->AddComponent<InputField>();
    field->textComponent = Label(fieldObj, "text", {}, "");
    field->characterLimit = 16;
    Text* greeting = Label(canvas, "greeting", {0, -200}, "Hello, stranger");

    // The callbacks hold handles, not pointers, and test them on each call, since a label or the
    // sound source may be destroyed before the button or field is.
    Handle<Text> counterRef(counter), greetingRef(greeting);
    Handle<AudioSource> soundRef(sound);
    // Shared so the count outlives this function and copies of the callback keep one total: the
    // third press shows "Taps: 3".
    auto taps = std::make_shared<int>(0);
    btn->onClick.Add([=] {
        ++*taps;
        if (Text* t = counterRef.Get()) t->text = "Taps: " + std::to_string(*taps);
        if (AudioSource* s = soundRef.Get()) s->PlayOneShot(Resources::Load<AudioClip>("sound/click"));
    });
    field->onValueChanged.Add([=](const std::string& name) {
        // An emptied field brings back the greeting it started with.
        if (Text* g = greetingRef.Get()) g->text = "Hello, " + (name.empty() ? std::string("stranger") : name);
    });
}

}  // namespace frontend
