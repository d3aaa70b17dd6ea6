// The battle screen on the small canvas: the controller (BattleRoot) and the
// preset (RootPreset) on "battle", which stays active so the controller exists
// from the start; everything the player sees is under "battle/screen", hidden
// until a battle shows it. Hit figures go directly under "battle", above the
// screen. What an editor would lay out; the looks are ours.
#include <cmath>
#include <string>
#include <vector>

#include "battle/card/Card.h"
#include "battle/entry/BattleDebug.h"
#include "battle/player/Player.h"
#include "battle/preset/BattleNoticeUI.h"
#include "battle/preset/EquipsUnloadUI.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "battle/control/BattleSceneNames.h"
#include "battle/skills/SkillBtn.h"
#include "dungeon/generation/LevelGenr.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/audio/AudioTool.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/timer/Timer.h"
#include "platform/tween/TweenAnim.h"
#include "scene/SceneParts.h"
#include "scene/SceneNames.h"
#include "scene/battle/BattleTemplates.h"
#include "scene/roots/SceneWidgets.h"

using engine::SceneObject;
using engine::TweenAnim;
using engine::Vec2;

namespace {

// A flash that hides itself again a moment after it is shown, also when the
// battle screen goes away meanwhile (it would come back with the next battle).
class ShowBriefly : public engine::Component {
public:
    // How long the object stays visible after each activation, in seconds; the effects built below
    // all keep this half second.
    float seconds = 0.5f;

protected:
    void OnEnable() override {
        // The callback holds a reference it must resolve, not a raw pointer, because the object
        // may be gone by the time the timer fires.
        engine::ObjectRef self(Owner());
        engine::Timer::Start({.duration = seconds,
                              .onComplete =
                                  [self] {
                                      if (SceneObject* o = self.Get()) o->SetActive(false);
                                  },
                              .owner = Owner(),
                              .pauseWhileHidden = false});
    }
};

// Builds a caption and its value side by side and returns only the value, since the caption never
// changes. The name must start with a four-character prefix such as "txt_": substr(4) turns
// "txt_hp" into "cap_hp", and a name shorter than four characters would throw.
engine::Text* Value(SceneObject* parent, const std::string& label, const std::string& name, Vec2 pos,
                    const std::string& text = "0/0") {
    engine::Text* caption = SceneWidgets::Label(parent, "cap_" + name.substr(4), pos, label, 26);
    // The widths fit the 150 step between the two: around their centres the caption covers x - 70
    // to x + 70 and the value x + 70 to x + 230, so they meet without overlapping.
    caption->Owner()->GetComponent<engine::UiRect>()->size = {140, 40};
    engine::Text* value = SceneWidgets::Label(parent, name, {pos.x + 150, pos.y}, text, 30);
    value->Owner()->GetComponent<engine::UiRect>()->size = {160, 40};
    return value;
}

// Returns the object and not its image, so callers can hide it, hang a pulse on it or store it in
// the preset. The picture takes no taps, which leaves them to whatever lies beneath.
SceneObject* Icon(SceneObject* parent, const std::string& name, Vec2 pos, const std::string& sprite) {
    SceneObject* o = SceneWidgets::Rect(parent, name, pos, {48, 48});
    SceneWidgets::Picture(o, sprite, {48, 48})->raycastTarget = false;
    return o;
}

// Two yoyo loops of 0.15 s go up to 1.2 and back, so the pulse lasts 0.3 s and ends at the scale
// it started from; an odd loop count would leave the object enlarged. Nothing plays by itself: the
// pulse waits to be started by its id on this object.
TweenAnim* Pulse(SceneObject* obj, const std::string& id) {
    auto* t = obj->AddComponent<TweenAnim>();
    t->id = id;
    t->kind = TweenAnim::Kind::Scale;
    t->to = {1.2f, 1.2f, 1};
    t->duration = 0.15f;
    t->loops = 2;
    t->loopType = engine::LoopType::Yoyo;
    t->autoPlay = false;
    return t;
}

// The names of the weapon and the shield the fighter holds: the terminal shows
// no equipment pictures.
class EquipNames : public engine::Component {
public:
    // Set by BuildStatus; Update only writes to them.
    engine::Handle<engine::Text> weapon, shield;

protected:
    // Polls the player, so no code that changes equipment has to report it here. Without a battle
    // or a player both ids count as 0 and the texts read "none".
    void Update(float) override {
        const BattleRoot* b = BattleRoot::inst;
        const Player* p = b ? b->player.get() : nullptr;
        Show(weapon, p ? p->weaponId : 0, _weaponId);
        Show(shield, p ? p->shieldId : 0, _shieldId);
    }

private:
    // Looks the name up in the table only when the id differs from the last one written. A missing
    // text returns before shown is updated, so the change is not marked as displayed.
    static void Show(const engine::Handle<engine::Text>& h, int id, int& shown) {
        engine::Text* t = h.Get();
        if (!t || id == shown) return;
        shown = id;
        t->text = id ? ConfigRead::Get<std::string>("道具表", id, "name") : "none";
    }
    // -1 differs from the 0 that means nothing held, so the first Update writes "none" instead of
    // taking it as already shown.
    int _weaponId = -1, _shieldId = -1;
};

// The round and the bar's progress in figures: the terminal draws no bar.
class RoundCaption : public engine::Component {
public:
    // Update copes with any of these being gone: a missing controller gives round 0, a missing bar
    // gives 0%, and a missing text is skipped.
    engine::Handle<BattleRoot> battle;
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::Text> round, progress;

protected:
    void Update(float) override {
        const BattleRoot* b = battle.Get();
        const engine::Image* fill = bar.Get();
        int r = b ? b->round : 0;
        // The fill is a fraction, rounded to the nearest whole percent: 0.334 gives 33 and 0.336
        // gives 34.
        int pct = fill ? static_cast<int>(std::lround(fill->FillAmount() * 100)) : 0;
        // Comparing the rounded percent, not the raw fill, keeps the texts untouched while the bar
        // moves by less than a visible step.
        if (r == _round && pct == _pct) return;
        _round = r;
        _pct = pct;
        if (engine::Text* t = round.Get()) t->text = std::to_string(r);
        if (engine::Text* t = progress.Get()) t->text = std::to_string(pct) + "%";
    }

private:
    // Values that neither the round nor the percent takes at the start, so the first Update fills
    // both texts.
    int _round = -1, _pct = -1;
};

// A full-screen effect object, hidden until the battle shows it.
SceneObject* Effect(SceneObject* parent, const std::string& name, Rgba color) {
    // The name serves both as the object's name and as the sprite's. The colour's alpha sets how
    // strongly the effect covers the screen, and taps pass through it.
    SceneObject* o = SceneWidgets::FullRect(parent, name);
    auto* img = SceneWidgets::Picture(o, name, {1920, 1080});
    img->color = color;
    img->raycastTarget = false;
    o->SetActive(false);
    return o;
}

// Builds the top row and stores in the preset the parts the battle changes later. The row is 160
// high around y 440, so it covers 360 to 520 and ends where the round bar below it begins. Its two
// lines sit at +30 and -20 inside it.
void BuildStatus(SceneObject* screen, RootPreset* p) {
    SceneObject* status = SceneWidgets::Rect(screen, "status", {0, 440}, {1920, 160});
    // Icon returns the object, so Picture is called on it once more to get the image that the
    // preset keeps.
    p->MP = SceneWidgets::Picture(Icon(status, "img_skill_resource", {-920, -20}, "res_mana"), "res_mana", {48, 48});
    p->playerHp = Value(status, "HP", "txt_hp", {-840, 30});
    p->crystalText = Value(status, "Skill", "txt_crystal", {-840, -20});
    // The skill-resource bar the skills flash ("hurt"); its "hit" lights on a block.
    SceneObject* crystalBar = SceneWidgets::Rect(status, "bar_crystal", {-690, -20}, {320, 48});
    // The bar has no picture of its own; the pulse scales it together with its child "hit".
    Pulse(crystalBar, "hurt");
    // Placed relative to the bar: 150 here is -690 + 150 = -540 in the status row, near the bar's
    // right end.
    SceneObject* hit = Icon(crystalBar, "hit", {150, 0}, "fx_block");
    hit->AddComponent<ShowBriefly>();
    hit->SetActive(false);

    p->weaponAnim = Icon(status, "weapon", {-440, 30}, "icon_weapon");
    Pulse(p->weaponAnim.Get(), "equip");
    p->playerAtk = Value(status, "Attack", "txt_attack", {-400, 30}, "0");
    p->shieldAnim = Icon(status, "shield", {-440, -20}, "icon_shield");
    Pulse(p->shieldAnim.Get(), "equip");
    p->playerDef = Value(status, "Defence", "txt_defence", {-400, -20}, "0");

    // Children are placed relative to this rect, so the Keys caption at {0, 0} stands right above
    // the Stamina caption at {40, -20}.
    SceneObject* keys = SceneWidgets::Rect(status, "keys", {40, 30}, {400, 48});
    p->keyParent = keys;
    p->keyAnim = Icon(keys, "key", {-40, 0}, "icon_key");
    Pulse(p->keyAnim.Get(), "equip");
    p->keys = Value(keys, "Keys", "txt_keys", {0, 0});
    // Hiding the parent hides the icon and the count together; keyParent is what the preset offers
    // for showing them again.
    keys->SetActive(false);

    p->jumpText = Value(status, "Stamina", "txt_stamina", {40, -20});

    // These two texts are not in the preset: EquipNames keeps them current by itself.
    auto* equips = status->AddComponent<EquipNames>();
    equips->weapon = Value(status, "Weapon", "txt_weapon", {400, 30}, "none");
    equips->shield = Value(status, "Shield", "txt_shield", {400, -20}, "none");

    // The player's hurt pulse.
    p->hittedAnimGo = status;
    // The crystal bar's pulse has the same id, so the object it is started on decides which one
    // plays. This one scales the whole row, with the crystal bar in it.
    Pulse(status, "hurt");

    // The hit-point overlay grows and darkens as hit points fall.
    SceneObject* overlay = SceneWidgets::Rect(screen, "hp_overlay", {-900, -500}, {120, 83});
    // With the pivot on the bottom edge, a taller overlay extends upward from y -500 while its
    // foot stays in place. A centred pivot would push it down as well.
    overlay->GetComponent<engine::UiRect>()->pivot = {0.5f, 0};
    auto* shade = SceneWidgets::Picture(overlay, "hp_overlay", {120, 83});
    shade->color = {0.6f, 0, 0, 20 / 255.f};
    shade->raycastTarget = false;
    p->hpPercent = overlay->GetComponent<engine::UiRect>();
    p->hpPercentImg = shade;
}

// Builds the round bar, its captions, the round limit and the empty strip for buff icons.
// RoundCaption reads the same image that the preset holds as roundBar, so whoever moves the fill
// has nothing more to do for the percentage.
void BuildRound(SceneObject* screen, RootPreset* p, BattleRoot* battle) {
    SceneObject* bar = SceneWidgets::Rect(screen, "bar_round", {0, 350}, {1200, 20});
    engine::Image* fill = SceneWidgets::Picture(bar, "bar_round", {1200, 20});
    // The fill amount has a meaning only for a filled image, so the type is set before the amount.
    fill->type = engine::Image::Type::Filled;
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    p->roundBar = fill;
    auto* caption = bar->AddComponent<RoundCaption>();
    caption->battle = battle;
    caption->bar = fill;
    caption->round = Value(bar, "Round", "txt_round", {-600, 0}, "0");
    caption->progress = Value(bar, "Progress", "txt_progress", {-200, 0}, "0%");
    p->roundLimitText = SceneWidgets::Label(screen, "txt_round_limit", {760, 350}, "", 28);
    // Label returns the text component; its owner is hidden so that the limit stays out of sight
    // until something shows it.
    p->roundLimitText->Owner()->SetActive(false);
    p->buffsPanel = SceneWidgets::Rect(screen, "buffs", {0, 270}, {1200, 90});
}

// Creates one card per slot from the shared template. The position in the returned list is the
// slot number, also used in the name "card_0" and so on, so the order must be kept. The card
// template has to be registered by then; the build order in SceneParts.cpp puts "templates/battle"
// ahead of this screen.
std::vector<engine::Handle<Card>> BuildBoard(SceneObject* screen) {
    SceneObject* board = SceneWidgets::Rect(screen, "board", {0, 0}, {1600, 360});
    std::vector<engine::Handle<Card>> cards;
    for (int i = 0; i < BattleRoot::SLOTS; ++i) {
        SceneObject* o = engine::Templates::Instantiate(BattleTemplates::CARD, board);
        o->SetName("card_" + std::to_string(i));
        // Slots are 320 apart starting at -640: slot 0 is at -640, slot 2 at 0 and slot 4 at 640.
        // The anchored and the local position get the same value, so change both together.
        o->GetComponent<engine::UiRect>()->anchoredPosition = {-640.f + 320.f * i, 0};
        o->SetLocalPosition({-640.f + 320.f * i, 0, 0});
        // The Card component is looked for on the template's root object, not on its children.
        cards.emplace_back(o->GetComponent<Card>());
    }
    return cards;
}

// Object names count from 1 and skillBtns from 0, so "btn_skill_1" is skillBtns[0]. The buttons
// are 180 wide and 200 apart, from -400 to 400 inside the bar, which leaves a gap of 20 between
// neighbours.
void BuildSkills(SceneObject* screen, RootPreset* p) {
    SceneObject* bar = SceneWidgets::Rect(screen, "skills", {-300, -420}, {1000, 160});
    for (int i = 0; i < 5; ++i) {
        SceneObject* o =
            SceneWidgets::Rect(bar, "btn_skill_" + std::to_string(i + 1), {-400.f + 200.f * i, 0}, {180, 150});
        SceneWidgets::Picture(o, "btn_skill", {180, 150});
        auto* btn = o->AddComponent<SkillBtn>();
        btn->nameText = SceneWidgets::Label(o, "txt_name", {0, -50}, "", 24);
        // Picture, caption and figure share this parent, so hiding costGo removes the whole cost
        // at once.
        SceneObject* cost = SceneWidgets::Rect(o, "cost", {0, 45}, {160, 40});
        btn->costGo = cost;
        btn->costImg = SceneWidgets::Picture(Icon(cost, "img_cost", {-50, 0}, "res_mana"), "res_mana", {40, 40});
        SceneWidgets::Label(cost, "cap_cost", {-10, 0}, "cost", 20);
        btn->costText = SceneWidgets::Label(cost, "txt_cost", {40, 0}, "0", 26);
        // Takes the same place as the cost row, {0, 45}, and so starts hidden; showing both would
        // draw one over the other.
        btn->textPassive = SceneWidgets::Label(o, "txt_passive", {0, 45}, "", 24);
        btn->textPassive->Owner()->SetActive(false);
        p->skillBtns.emplace_back(btn);
    }
}

void BuildButtons(SceneObject* screen, RootPreset* p, BattleRoot* battle) {
    // The click handlers outlive this function and copy this handle. They resolve it at the moment
    // of the click and do nothing if the controller is gone.
    engine::Handle<BattleRoot> ctl(battle);

    engine::Button* escape =
        SceneWidgets::LabelledButton(screen, "btn_escape", {480, -420}, {220, 110}, "btn_escape", "刷新");
    p->jumpBtn = escape;
    // Relies on LabelledButton naming its label child "txt"; the text is kept so that the label
    // can be changed later.
    p->jumpBtnText = escape->Owner()->Find("txt")->GetComponent<engine::Text>();
    SceneWidgets::Label(escape->Owner(), "cap_cost", {-60, -40}, "stamina", 20);
    p->jumpDescText = SceneWidgets::Label(escape->Owner(), "txt_cost", {40, -40}, "0", 24);
    escape->onClick.Add([ctl] {
        if (BattleRoot* b = ctl.Get()) b->JumpRound();
    });

    engine::Button* quit = SceneWidgets::LabelledButton(screen, "btn_quit", {860, 470}, {160, 70}, "btn_quit", "Quit");
    // The preset gets the whole object and not the button component, so that quitting can be
    // hidden as well as disabled.
    p->quitBattleBtn = quit->Owner();
    quit->onClick.Add([ctl] {
        if (BattleRoot* b = ctl.Get()) b->Quit();
    });
}

// Builds the equipment panel, weapon on the left and shield on the right, and the button that
// opens it. EquipsUnloadUI gets every widget it fills, including the pictures for an empty slot.
void BuildEquips(SceneObject* screen) {
    SceneObject* panel = SceneWidgets::Rect(screen, "panel_equips", {0, 0}, {900, 520});
    SceneWidgets::Picture(panel, "panel_bg", {900, 520});
    auto* ui = panel->AddComponent<EquipsUnloadUI>();
    ui->weaponEmpty = SceneWidgets::NamedSprite("equip_weapon_empty", {160, 160});
    ui->shieldEmpty = SceneWidgets::NamedSprite("equip_shield_empty", {160, 160});
    SceneWidgets::Label(panel, "lbl_weapon", {-220, 210}, "Weapon", 30);
    SceneWidgets::Label(panel, "lbl_shield", {220, 210}, "Shield", 30);
    SceneObject* wImg = SceneWidgets::Rect(panel, "img_weapon", {-220, 80}, {160, 160});
    // Starts with the empty-slot picture, the same sprite name as weaponEmpty.
    ui->weaponImg = SceneWidgets::Picture(wImg, "equip_weapon_empty", {160, 160});
    SceneObject* sImg = SceneWidgets::Rect(panel, "img_shield", {220, 80}, {160, 160});
    ui->shieldImg = SceneWidgets::Picture(sImg, "equip_shield_empty", {160, 160});
    ui->weaponText = SceneWidgets::Label(panel, "txt_weapon_attrs", {-220, -40}, "", 24);
    ui->shieldText = SceneWidgets::Label(panel, "txt_shield_attrs", {220, -40}, "", 24);
    engine::Handle<EquipsUnloadUI> h(ui);
    engine::Button* delW =
        SceneWidgets::LabelledButton(panel, "btn_unload_weapon", {-220, -130}, {240, 70}, "btn", "Unload weapon");
    delW->onClick.Add([h] {
        // The argument picks the slot: 0 for the weapon here, 1 for the shield below.
        if (EquipsUnloadUI* u = h.Get()) u->Del(0);
    });
    ui->weaponDelBtn = delW->Owner();
    engine::Button* delS =
        SceneWidgets::LabelledButton(panel, "btn_unload_shield", {220, -130}, {240, 70}, "btn", "Unload shield");
    delS->onClick.Add([h] {
        if (EquipsUnloadUI* u = h.Get()) u->Del(1);
    });
    ui->shieldDelBtn = delS->Owner();
    // Shared by the close button and the opening button; each handler copies it and checks that
    // the panel still exists.
    engine::ObjectRef ref(panel);
    SceneWidgets::LabelledButton(panel, "btn_close", {0, -220}, {200, 70}, "btn_close", "Close")->onClick.Add([ref] {
        if (SceneObject* o = ref.Get()) o->SetActive(false);
    });
    panel->SetActive(false);

    // Sits on the screen and not on the panel, since a button inside a hidden panel could not be
    // tapped to open it.
    SceneWidgets::LabelledButton(screen, "btn_equips", {700, -420}, {200, 110}, "btn_equips", "Equipment")
        ->onClick.Add([ref] {
            if (SceneObject* o = ref.Get()) o->SetActive(true);
        });
}

// Returns the component for the controller to keep. The full-screen "notice" and the panel inside
// it are hidden separately, so both must be active for the notice to be seen.
BattleNoticeUI* BuildNotice(SceneObject* screen, BattleRoot* battle) {
    SceneObject* notice = SceneWidgets::FullRect(screen, "notice");
    auto* ui = notice->AddComponent<BattleNoticeUI>();
    SceneObject* panel = SceneWidgets::Rect(notice, "panel", {0, 0}, {900, 360});
    SceneWidgets::Picture(panel, "notice_bg", {900, 360});
    ui->panel = panel;
    ui->title = SceneWidgets::Label(panel, "txt_title", {0, 100}, "", 44);
    ui->desc = SceneWidgets::Label(panel, "txt_desc", {0, 10}, "", 28);
    // The target {0, 0} is also where the panel is built, so a slide shows only if the panel is
    // moved away before "move" plays. OutBack runs slightly past the target and settles back.
    auto* move = panel->AddComponent<TweenAnim>();
    move->id = "move";
    move->kind = TweenAnim::Kind::AnchorPos;
    move->to = {0, 0, 0};
    move->duration = 0.3f;
    move->ease = engine::Ease::OutBack;
    move->autoPlay = false;
    // The layer notice waits for the player; the deal goes on after it.
    engine::Handle<BattleRoot> ctl(battle);
    engine::ObjectRef ref(notice);
    SceneWidgets::LabelledButton(panel, "btn_continue", {0, -120}, {240, 80}, "btn", "Continue")
        ->onClick.Add([ctl, ref] {
            // Hidden before the controller is told, so a notice raised during OnNoticeEnd would
            // not be hidden again by this click. The inner panel keeps its own active state.
            if (SceneObject* n = ref.Get()) n->SetActive(false);
            if (BattleRoot* b = ctl.Get()) b->OnNoticeEnd();
        });
    panel->SetActive(false);
    notice->SetActive(false);
    return ui;
}

// The banner shown when a battle starts; the first deal waits until it ends.
void BuildStartBanner(SceneObject* screen, BattleRoot* battle) {
    SceneObject* banner = SceneWidgets::Rect(screen, "start_banner", {0, 0}, {1200, 200});
    SceneWidgets::Label(banner, "txt_fight", {0, 0}, "Fight!", 72);
    // Activating the banner is not enough: "show" must be played too, because its completion is
    // what hides the banner and calls OnNoticeEnd. The debug entry does both, in that order.
    auto* show = banner->AddComponent<TweenAnim>();
    show->id = "show";
    show->kind = TweenAnim::Kind::Scale;
    show->to = {1.1f, 1.1f, 1};
    show->duration = 0.8f;
    show->autoPlay = false;
    engine::Handle<BattleRoot> ctl(battle);
    engine::ObjectRef ref(banner);
    show->onComplete.Add([ctl, ref] {
        if (SceneObject* o = ref.Get()) o->SetActive(false);
        if (BattleRoot* b = ctl.Get()) b->OnNoticeEnd();
    });
    banner->SetActive(false);
}

// Builds the full-screen effects in hidden form. They differ in how they end: hurt and the curtain
// hide when their fade completes, heal and worm through ShowBriefly, and poisoning stays until
// something else hides it.
void BuildEffects(SceneObject* screen, RootPreset* p) {
    SceneObject* fx = SceneWidgets::FullRect(screen, "effects");
    SceneObject* hurt = Effect(fx, "fx_hurt_full", {0.8f, 0, 0, 0.4f});
    auto* on = hurt->AddComponent<TweenAnim>();
    // Despite its id, this tween fades the image out: from the red at alpha 0.4 to 0 in 0.4 s.
    on->id = "effect_on";
    on->kind = TweenAnim::Kind::Fade;
    on->toFloat = 0;
    on->duration = 0.4f;
    on->autoPlay = false;
    engine::ObjectRef hurtRef(hurt);
    // Hiding the object after the fade keeps an invisible full-screen image from staying active.
    on->onComplete.Add([hurtRef] {
        if (SceneObject* o = hurtRef.Get()) o->SetActive(false);
    });
    p->hurtAnimWithoutCard = hurt;

    SceneObject* heal = Effect(fx, "fx_heal_full", {0, 0.8f, 0.2f, 0.4f});
    heal->AddComponent<ShowBriefly>();
    p->healAnimWithoutCard = heal;
    SceneObject* worm = Effect(fx, "fx_worm_hurt", {0.3f, 0.6f, 0, 0.4f});
    worm->AddComponent<ShowBriefly>();
    p->wormHurtEffect = worm;
    // Has neither a timer nor a tween, as it marks a lasting state; its alpha of 0.2 is half that
    // of the worm flash, so the board stays readable.
    p->poisoning = Effect(fx, "fx_poisoning", {0.3f, 0.6f, 0, 0.2f});

    // The black curtain; a graph drops it on "skill001", "out" lifts it.
    SceneObject* curtain = Effect(fx, "black_dot", {0, 0, 0, 0.85f});
    auto* out = curtain->AddComponent<TweenAnim>();
    out->id = "out";
    out->kind = TweenAnim::Kind::Fade;
    out->toFloat = 0;
    out->duration = 0.3f;
    out->autoPlay = false;
    engine::ObjectRef curtainRef(curtain);
    out->onComplete.Add([curtainRef] {
        if (SceneObject* o = curtainRef.Get()) o->SetActive(false);
    });
    p->blackDot = curtain;

    // Receivers of the graphs' events.
    p->graphEffectGo = SceneWidgets::Rect(screen, "graph_effect", {0, 0}, {10, 10});
    p->winLoseGraphAnim = SceneWidgets::Rect(screen, "result", {0, 0}, {10, 10});
}

// Sets the preset's numbers, card backs and prototypes. The prototypes are given as template
// names, not as objects, so nothing is created from them here.
void FillTuning(RootPreset* p) {
    p->playerId = 0;
    p->jumpTimesRoundAdd = 5;
    p->jumpTimesCost = 10;
    p->itemCardBg = SceneWidgets::NamedSprite("card_back_item", {240, 340});
    p->monsterCardBg = SceneWidgets::NamedSprite("card_back_monster", {240, 340});
    p->wormCardBg = SceneWidgets::NamedSprite("card_back_worm", {240, 340});
    p->hurtEffect = {BattleTemplates::HURT};
    p->buffTemplate = {BattleTemplates::BUFF_ICON};
    p->critHurtPrototype = {BattleTemplates::HURT_CRIT};
    p->skillHurtPrototype = {BattleTemplates::SKILL_HURT};
}

// The main music source the battle returns to after a quit.
void EnsureMainMusic() {
    // An existing source is kept as it is, so a second one with the same name is never added here.
    if (engine::Scene::FindByName(BattleSceneNames::MAIN_MUSIC, true)) return;
    engine::Scene::Create(BattleSceneNames::MAIN_MUSIC)->AddComponent<engine::AudioSource>()->loop = true;
}

}  // namespace

// Puts the battle together. The controller and the preset come first because the builders store
// their widgets in the preset and bind their buttons to the controller. If there is no screen
// root, nothing is built.
void SceneParts::BuildBattleScreen() {
    SceneObject* root = SceneWidgets::SmallCanvasScreen(SceneNames::BATTLE_SCREEN, "battle screen");
    if (!root) return;
    auto* battle = root->AddComponent<BattleRoot>();
    auto* preset = root->AddComponent<RootPreset>();
    battle->preset = preset;

    SceneObject* screen = SceneWidgets::FullRect(root, SceneNames::BATTLE_VIEW);
    SceneWidgets::Picture(screen, "battle_bg", {1920, 1080})->raycastTarget = false;
    BuildStatus(screen, preset);
    BuildRound(screen, preset, battle);
    battle->cards = BuildBoard(screen);
    BuildSkills(screen, preset);
    BuildButtons(screen, preset, battle);
    BuildEquips(screen);
    battle->battleNoticeUI = BuildNotice(screen, battle);
    BuildStartBanner(screen, battle);
    BuildEffects(screen, preset);
    // The music receiver sits on the controller's object: the board plays its music through it
    // while the battle screen is hidden.
    preset->graphMusic = SceneWidgets::Rect(root, "music", {0, 0}, {10, 10});
    FillTuning(preset);
    // Hidden only after everything under it is built. The root stays active, so BattleRoot keeps
    // running and can be found.
    screen->SetActive(false);

    // "SoundSystem" is made by BuildAudio, which must therefore come earlier in the build order.
    // If it is missing, the error is logged and the rest of the screen is still set up.
    if (SceneObject* sound = engine::Scene::FindByName("SoundSystem", true))
        battle->audioTool = sound->GetComponent<AudioTool>();
    else
        engine::Log::Error("battle screen: no sound system for the battle's sounds");
    EnsureMainMusic();
    // The debug entry's random monster lives with the board generator, above the battle.
    BattleDebug::ramOneMonster = &LevelGenr::RamOneMonster;
}
