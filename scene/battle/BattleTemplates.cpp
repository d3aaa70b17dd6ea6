// The battle's object templates: the board card with its faces, the floating
// figures (hit numbers, the critical figure, the miss), the buff icon, the
// skills' figures and talent line, and the card and skill effects. The looks
// are ours; the names are what the battle code finds.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "battle/buffs/Buff.h"
#include "battle/buffs/BuffIcon.h"
#include "battle/card/Card.h"
#include "battle/preset/HurtHp.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Body2D.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Material.h"
#include "platform/engine/ui/Text.h"
#include "platform/tween/TweenAnim.h"
#include "scene/SceneParts.h"
#include "scene/battle/BattleTemplates.h"
#include "scene/roots/SceneWidgets.h"

using engine::SceneObject;
using engine::TweenAnim;
using engine::Vec2;

namespace {

void Frame(SceneObject& root, Vec2 size) {
    auto* r = root.AddComponent<engine::UiRect>();
    r->size = size;
}

engine::Text* Text(SceneObject* parent, const std::string& name, Vec2 pos, const std::string& text, int size = 28) {
    engine::Text* t = SceneWidgets::Label(parent, name, pos, text, size);
    t->Owner()->GetComponent<engine::UiRect>()->size = {200, 40};
    return t;
}

engine::Image* Picture(SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& sprite) {
    SceneObject* o = SceneWidgets::Rect(parent, name, pos, size);
    engine::Image* img = SceneWidgets::Picture(o, sprite, size);
    img->raycastTarget = false;
    return img;
}

TweenAnim* Tween(SceneObject* obj, const std::string& id, TweenAnim::Kind kind, engine::Vec3 to, float duration) {
    auto* t = obj->AddComponent<TweenAnim>();
    t->id = id;
    t->kind = kind;
    t->to = to;
    t->duration = duration;
    t->autoPlay = false;
    return t;
}

// A pulse that grows and comes back.
TweenAnim* Pulse(SceneObject* obj, const std::string& id, float scale, float duration) {
    TweenAnim* t = Tween(obj, id, TweenAnim::Kind::Scale, {scale, scale, 1}, duration / 2);
    t->loops = 2;
    t->loopType = engine::LoopType::Yoyo;
    return t;
}

// Leaves by itself: plays at its start and destroys its object at the end.
void SelfDestroy(SceneObject& root, float life) {
    auto* t = root.AddComponent<TweenAnim>();
    t->id = "life";
    t->kind = TweenAnim::Kind::LocalMove;
    t->to = {0, 0, 0};
    t->relative = true;
    t->duration = life;
    engine::ObjectRef self(&root);
    t->onComplete.Add([self] { engine::Scene::Destroy(self.Get()); });
}

// --- The board card ---

// The terminal has no card back and no occlusion: a card turned face down or
// under its fog hides its face's texts and says so instead.
class CardSide : public engine::Component {
public:
    engine::Handle<engine::CanvasGroup> face;
    engine::ObjectRef fog;
    engine::Handle<engine::Text> cover;

protected:
    void Update(float) override {
        constexpr float DEG = 3.14159265f / 180;
        int state = std::cos(Owner()->LocalEulerAngles().y * DEG) < 0 ? 1 : (fog && fog->ActiveSelf() ? 2 : 0);
        if (state == _state) return;
        _state = state;
        if (engine::CanvasGroup* g = face.Get()) g->alpha = state == 0 ? 1.f : 0.f;
        if (engine::Text* t = cover.Get()) {
            t->text = state == 1 ? "Face down" : "Hidden by fog";
            t->Owner()->SetActive(state != 0);
        }
    }

private:
    int _state = -1;
};

// A text of a face panel in reading order: a value the card code fills (by its
// key), or a caption ("cap_...") before its value, so the terminal reads "Attack: 3".
struct FaceText {
    const char* key;
    const char* name;  // the object, named for what it shows
    const char* text;
    Vec2 pos;
};

SceneObject* Face(Card& card, SceneObject* face, const std::string& name, std::initializer_list<FaceText> texts) {
    SceneObject* panel = SceneWidgets::Rect(face, name, {0, -40}, {240, 160});
    card.panels.Set(name, panel);
    engine::RefTable<std::string, engine::Text> table;
    for (const FaceText& t : texts) {
        engine::Text* text = Text(panel, t.name, t.pos, t.text, t.key ? 28 : 20);
        if (t.key) table.Set(t.key, text);
    }
    card.texts.insert_or_assign(name, std::move(table));
    panel->SetActive(false);
    return panel;
}

void BuildCard(SceneObject& root) {
    Frame(root, {240, 340});
    // The card's own picture takes the taps.
    root.AddComponent<engine::Image>()->sprite = SceneWidgets::NamedSprite("card_frame", {240, 340});
    auto* card = root.AddComponent<Card>();

    auto* mr = root.AddComponent<engine::Renderer>();
    auto front = std::make_shared<engine::Material>();
    front->shader = "card_front";
    auto back = std::make_shared<engine::Material>();
    back->shader = "card_back";
    mr->materials = {front, back};
    card->cardMr = mr;
    card->spMaterial = std::make_shared<engine::Material>();
    card->spMaterial->shader = "card_elite";

    // Everything printed on the front, shown only while the front faces the player.
    SceneObject* face = SceneWidgets::FullRect(&root, "face");
    auto* side = root.AddComponent<CardSide>();
    side->face = face->AddComponent<engine::CanvasGroup>();

    // Which card this is: name, kind and the elite mark (the card code fills them).
    engine::RefTable<std::string, engine::Text> identity;
    identity.Set("name", Text(face, "txt_name", {0, 150}, "", 24));
    identity.Set("kind", Text(face, "txt_kind", {0, 122}, "", 20));
    engine::Text* elite = Text(face, "txt_elite", {80, 122}, "Elite", 20);
    elite->Owner()->SetActive(false);
    identity.Set("elite", elite);
    card->texts.insert_or_assign("card", std::move(identity));

    card->imgs.Set("img", Picture(face, "img_card", {0, 40}, {200, 140}, "card_picture"));
    engine::Image* addit = Picture(face, "img_attack_up", {0, 40}, {200, 140}, "card_picture");
    addit->Owner()->SetActive(false);
    card->imgs.Set("img_addit", addit);

    // The kind icon opens the kind info.
    engine::Image* mode = Picture(face, "img_kind", {-90, 140}, {48, 48}, "kind_icon");
    mode->raycastTarget = true;
    engine::Handle<Card> self(card);
    mode->Owner()->AddComponent<engine::Button>()->onClick.Add([self] {
        if (Card* c = self.Get()) c->ShowInfo();
    });
    card->imgs.Set("mode", mode);

    engine::Image* star = Picture(face, "img_star", {90, 140}, {48, 48}, "star_lv_1");
    star->Owner()->SetActive(false);
    card->star = star;

    Face(*card, face, "box", {{nullptr, "cap_keys", "Keys", {-70, 0}}, {"cost", "txt_key_cost", "x1", {0, 0}}});
    Face(*card, face, "monster", {{nullptr, "cap_attack", "Attack", {-70, 0}}, {"val", "txt_attack", "0", {-70, -40}}});
    Face(*card, face, "monster_elite",
         {{nullptr, "cap_attack", "Attack", {-70, 0}},
          {"val", "txt_attack", "0", {-70, -40}},
          {nullptr, "cap_hp", "HP", {70, 0}},
          {"hp", "txt_hp", "0", {70, -40}}});
    Face(*card, face, "trap", {{"desc", "txt_desc", "", {0, 0}}});
    Face(*card, face, "shield",
         {{nullptr, "cap_defence", "Defence", {-70, 0}},
          {"val", "txt_defence", "0", {-70, -40}},
          {nullptr, "cap_durability", "Durability", {70, 0}},
          {"dur", "txt_durability", "0", {70, -40}}});
    // The durability caption is the card code's: it names ammunition and charges.
    Face(*card, face, "weapon",
         {{nullptr, "cap_attack", "Attack", {-70, 0}},
          {"val", "txt_attack", "0", {-70, -40}},
          {"descDur", "cap_durability", "耐久", {70, 0}},
          {"dur", "txt_durability", "0", {70, -40}}});
    Face(*card, face, "heal_single", {{"desc", "cap_effect", "", {0, 0}}, {"val", "txt_amount", "0", {0, -40}}});
    Face(*card, face, "heal_multi",
         {{"descVal", "cap_effect", "", {-70, 0}},
          {"val", "txt_amount", "0", {-70, -40}},
          {nullptr, "cap_rounds", "Rounds", {70, 0}},
          {"dur", "txt_rounds", "0", {70, -40}}});
    Face(*card, face, "item", {{"desc", "txt_desc", "", {0, 0}}});

    SceneObject* bgItem = Picture(face, "attr_bg_item", {0, -140}, {240, 40}, "attr_bg_item")->Owner();
    SceneObject* bgMons = Picture(face, "attr_bg_monster", {0, -140}, {240, 40}, "attr_bg_monster")->Owner();
    bgItem->SetActive(false);
    bgMons->SetActive(false);
    card->attrBgItem = bgItem;
    card->attrBgMons = bgMons;
    card->textAttr = Text(face, "txt_attrs", {0, -140}, "", 20);

    auto hidden = [&](SceneObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& sprite) {
        SceneObject* o = Picture(parent, name, pos, size, sprite)->Owner();
        o->SetActive(false);
        return engine::ObjectRef(o);
    };
    card->lockFeatImg = hidden(face, "img_trait_locked", {-90, 140}, {48, 48}, "trait_locked");
    Text(card->lockFeatImg.Get(), "txt_trait_locked", {0, -30}, "Trait off", 16);
    card->featNew = hidden(face, "badge_new", {-60, 160}, {40, 24}, "badge_new");
    Text(card->featNew.Get(), "txt_new", {0, 0}, "New kind", 16);

    card->fog = hidden(&root, "fog", {0, 0}, {240, 340}, "card_fog");
    side->fog = card->fog;
    side->cover = Text(&root, "txt_cover", {0, 0}, "", 24);
    side->cover->Owner()->SetActive(false);
    card->waitForPickArrow = hidden(&root, "pick_arrow", {0, 200}, {60, 60}, "pick_arrow");
    card->waitForPickOutline = hidden(&root, "pick_outline", {0, 0}, {260, 360}, "pick_outline");
    card->hurtEffectParent = SceneWidgets::Rect(&root, "hurt_anchor", {0, -100}, {10, 10});

    card->textTemplate = {BattleTemplates::CARD_TEXT};
    card->atkChangeTemplate = {BattleTemplates::CARD_ATTACK_CHANGE};
    card->hpChangeTemplate = {BattleTemplates::CARD_HP_CHANGE};

    // The hurt tweens end in OnHurtAnimEnd; the dodge is a short sidestep.
    for (const char* id : {"hurt", "hurt_crit"}) {
        TweenAnim* t = Pulse(&root, id, id == std::string("hurt") ? 1.1f : 1.25f, 0.3f);
        t->onComplete.Add([self] {
            if (Card* c = self.Get()) c->OnHurtAnimEnd();
        });
    }
    TweenAnim* dodge = Tween(&root, "shanbi", TweenAnim::Kind::LocalMove, {30, 0, 0}, 0.1f);
    dodge->relative = true;
    dodge->loops = 2;
    dodge->loopType = engine::LoopType::Yoyo;
}

// A figure beside a card's attack or hit points; the card removes it.
void BuildCardFigure(SceneObject& root) {
    Frame(root, {120, 40});
    Text(&root, "txt", {0, 0}, "", 26);
}

// A passing figure on the board goes with the board: hidden half-way (the
// battle screen goes away), it would stand on the next battle's card.
class GoneWhenHidden : public engine::Component {
protected:
    void OnDisable() override { engine::Scene::Destroy(Owner()); }
};

// A change figure ("+2") that rises off the card and leaves by itself.
void BuildCardChange(SceneObject& root) {
    BuildCardFigure(root);
    root.AddComponent<GoneWhenHidden>();
    auto* rise = root.AddComponent<TweenAnim>();
    rise->id = "rise";
    rise->kind = TweenAnim::Kind::LocalMove;
    rise->to = {0, 40, 0};
    rise->relative = true;
    rise->duration = 0.8f;
    engine::ObjectRef self(&root);
    rise->onComplete.Add([self] { engine::Scene::Destroy(self.Get()); });
}

// --- Floating figures ---

void BuildHurt(SceneObject& root) {
    Frame(root, {160, 60});
    auto* hurt = root.AddComponent<HurtHp>();
    root.AddComponent<engine::Body2D>();
    // Each group says what its figure counts: the player's hit on a card, a card's on the player, gains.
    const std::pair<const char*, const char*> groups[] = {
        {"player", "You hit"},         {"monster", "You take"}, {"hp", "Healed"},
        {"power", "Stamina gained"},   {"key", "Keys gained"},  {"weapon", "Weapon attack"},
        {"shield", "Shield defence"}};
    for (const auto& [group, caption] : groups) {
        SceneObject* panel = SceneWidgets::Rect(&root, group, {0, 0}, {160, 60});
        Text(panel, "cap_figure", {0, 30}, caption, 20);
        engine::Text* label = Text(panel, "txt_value", {0, 0}, "", 40);
        panel->SetActive(false);
        hurt->groups.insert_or_assign(group, HurtHp::Comps{panel, label});
    }
}

void BuildCritHurt(SceneObject& root) {
    Frame(root, {200, 80});
    Text(&root, "cap_figure", {0, 40}, "Critical hit", 20);
    Text(&root, "txt_atk", {0, 0}, "", 56);
    SelfDestroy(root, 0.6f);
}

void BuildSkillHurt(SceneObject& root) {
    Frame(root, {200, 200});
    SceneWidgets::Picture(&root, "skill_hurt", {200, 200})->raycastTarget = false;
    SelfDestroy(root, 0.6f);
}

void BuildMiss(SceneObject& root) {
    Frame(root, {160, 60});
    Text(&root, "txt_miss", {0, 0}, "Miss", 40);
    SelfDestroy(root, 0.6f);
}

// --- Buff icon ---

// The terminal cannot show the icon's picture: the buff's name from its row
// stands beside the rounds and layers, each caption shown with its figure.
class BuffName : public engine::Component {
public:
    engine::Handle<BuffIcon> icon;
    engine::Handle<engine::Text> name;
    engine::ObjectRef roundsCaption, layersCaption;

protected:
    void Update(float) override {
        BuffIcon* i = icon.Get();
        if (!i) return;
        auto shows = [](const engine::Handle<engine::Text>& h) {
            const engine::Text* t = h.Get();
            return t && t->Owner()->ActiveSelf() && !t->text.empty();
        };
        if (engine::SceneObject* c = roundsCaption.Get()) c->SetActive(shows(i->roundTextBuff) || shows(i->roundTextDebuff));
        if (engine::SceneObject* c = layersCaption.Get()) c->SetActive(shows(i->layerText));
        engine::Text* t = name.Get();
        if (!t || i->bid == _shown) return;
        _shown = i->bid;
        ConfigRead::Row row = ConfigRead::GetEntity(Buffs::Buff::TABLE, _shown);
        t->text = row ? row->Get<std::string>("name") : _shown;
    }

private:
    std::string _shown;
};

void BuildBuffIcon(SceneObject& root) {
    Frame(root, {80, 80});
    root.AddComponent<engine::Image>()->color = {1, 1, 1, 0};  // takes the tap
    auto* icon = root.AddComponent<BuffIcon>();
    SceneObject* panel = SceneWidgets::Rect(&root, BuffIcon::STACK_PANEL, {0, 0}, {80, 80});
    Pulse(panel, "pulse", 1.2f, 0.3f);
    icon->imgBg = Picture(panel, "img_frame", {0, 0}, {80, 80}, "buff_out_0");
    icon->img = Picture(panel, "img_buff", {0, 0}, {64, 64}, "buff_icon");
    auto* naming = root.AddComponent<BuffName>();
    naming->icon = icon;
    naming->name = Text(panel, "txt_name", {0, 30}, "", 16);
    naming->roundsCaption = Text(panel, "cap_rounds", {0, -26}, "rounds", 16)->Owner();
    icon->roundTextBuff = Text(panel, "txt_rounds", {26, -26}, "", 22);
    icon->roundTextDebuff = Text(panel, "txt_rounds_debuff", {26, -26}, "", 22);
    icon->roundTextDebuff->color = {205 / 255.f, 0, 1 / 255.f, 1};
    naming->layersCaption = Text(panel, "cap_layers", {-26, 26}, "layers", 16)->Owner();
    icon->layerText = Text(panel, "txt_layers", {-26, 26}, "", 22);
    engine::Handle<BuffIcon> self(icon);
    root.AddComponent<engine::Button>()->onClick.Add([self] {
        if (BuffIcon* i = self.Get()) i->ShowInfo();
    });
}

// --- Skills ---

// The skill resource gained per kill.
void BuildResourceGain(SceneObject& root) {
    Frame(root, {120, 40});
    Text(&root, "txt_ml", {0, 0}, "", 30);
    SelfDestroy(root, 0.8f);
}

void BuildTalentLine(SceneObject& root) {
    Frame(root, {600, 40});
    root.AddComponent<engine::Text>()->fontSize = 24;
}

// --- Effects ---

// A card effect: tagged so AddCardVfx can clear them, gone after `life`.
void BuildCardVfx(SceneObject& root, const std::string& sprite, float life) {
    root.SetTag(Card::VFX_TAG);
    Frame(root, {240, 240});
    SceneWidgets::Picture(&root, sprite, {240, 240})->raycastTarget = false;
    SelfDestroy(root, life);
}

// The frozen state's ice: stays until its tween "out" plays, then leaves.
void BuildFrozen(SceneObject& root) {
    Frame(root, {240, 340});
    SceneWidgets::Picture(&root, "fx_ice", {240, 340})->raycastTarget = false;
    TweenAnim* out = Tween(&root, "out", TweenAnim::Kind::Scale, {0, 0, 1}, 0.3f);
    engine::ObjectRef self(&root);
    out->onComplete.Add([self] { engine::Scene::Destroy(self.Get()); });
}

// A skill effect: its tween ends it; the child "img_0" strikes first.
void BuildSkillFx(SceneObject& root, const std::string& sprite) {
    Frame(root, {400, 400});
    SceneWidgets::Picture(&root, sprite, {400, 400})->raycastTarget = false;
    SelfDestroy(root, 1.0f);
    SceneObject* strike = SceneWidgets::Rect(&root, "img_0", {0, 0}, {400, 400});
    auto* t = strike->AddComponent<TweenAnim>();
    t->id = "strike";
    t->kind = TweenAnim::Kind::LocalMove;
    t->to = {0, 0, 0};
    t->relative = true;
    t->duration = 0.4f;
}

}  // namespace

void SceneParts::RegisterBattleTemplates() {
    using engine::Templates;
    Templates::Register(BattleTemplates::CARD, &BuildCard);
    Templates::Register(BattleTemplates::CARD_TEXT, &BuildCardChange);
    Templates::Register(BattleTemplates::CARD_ATTACK_CHANGE, &BuildCardFigure);
    Templates::Register(BattleTemplates::CARD_HP_CHANGE, &BuildCardFigure);
    Templates::Register(BattleTemplates::HURT, &BuildHurt);
    Templates::Register(BattleTemplates::HURT_CRIT, &BuildCritHurt);
    Templates::Register(BattleTemplates::SKILL_HURT, &BuildSkillHurt);
    Templates::Register(BattleTemplates::MISS, &BuildMiss);
    Templates::Register(BattleTemplates::BUFF_ICON, &BuildBuffIcon);
    Templates::Register(BattleTemplates::RESOURCE_GAIN, &BuildResourceGain);
    Templates::Register(BattleTemplates::TALENT_LINE, &BuildTalentLine);
    const std::pair<const char*, float> vfx[] = {{"Material/vfx_fog", 0.5f},  {"Material/vfx_crit", 0.5f},
                                                 {"Material/vfx_gun", 0.3f},  {"Material/vfx_gun2", 0.3f},
                                                 {"Material/vfx_mabi", 0.6f}, {"Material/vfx_bit", 0.6f},
                                                 {"Material/vfx_ice", 0.6f}};
    for (const auto& [path, life] : vfx) {
        std::string sprite = "fx_" + std::string(path).substr(std::string("Material/vfx_").size());
        Templates::Register(path, [sprite, life](SceneObject& o) { BuildCardVfx(o, sprite, life); });
    }
    Templates::Register(BattleTemplates::FROZEN, &BuildFrozen);
    for (const char* fx : BattleTemplates::SKILL_FX) {
        std::string sprite = std::string(fx).substr(std::string("Skill_fx/").size());
        Templates::Register(fx, [sprite](SceneObject& o) { BuildSkillFx(o, sprite); });
    }
}
