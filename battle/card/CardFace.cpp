// The board card's display side: face panels, attribute line, flip, effects,
// value animations and kind info.
#include <cmath>

#include "battle/card/Card.h"
#include "battle/card/CardAttrs.h"
#include "battle/entry/BattleCons.h"
#include "battle/control/BattleRoot.h"
#include "battle/control/BattleSceneNames.h"
#include "foundation/audio/AudioTool.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/geometry/Camera.h"
#include "platform/engine/geometry/RectUtility.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/Tween.h"
#include "platform/vscript/GraphEvents.h"

namespace {

constexpr const char* MONSTER_KINDS = "魔物类型表";
constexpr const char* ITEM_KINDS = "道具类型表";
constexpr float TURN_SECONDS = 0.5f;

// A zero or negative time skips the timed wait altogether, so callers can pass their delay on
// unchecked.
engine::Routine Wait(float seconds) {
    if (seconds > 0) co_await engine::WaitSeconds{seconds};
}

void Show(const engine::ObjectRef& o, bool on) {
    if (engine::SceneObject* x = o.Get()) x->SetActive(on);
}

void ShowText(engine::Text* t, bool on) {
    if (t) t->Owner()->SetActive(on);
}

// Counts the label from cur to `to`; a count without time, or on a hidden
// label (whose routines cannot run), shows `to` at once.
void Count(engine::Text* label, int cur, int to, float dur, std::function<void()> onEnd = {}) {
    // Without a label nothing happens at all, and onEnd is not called either.
    if (!label) return;
    if (dur > 0 && label->Owner()->ActiveInHierarchy()) {
        G::NumBeat(label, cur, to, dur, std::move(onEnd));
        return;
    }
    label->text = std::to_string(to);
    if (onEnd) onEnd();
}

}  // namespace

struct Card::FaceSteps {
    // Falls back to the running battle when the card has no root of its own. Both can be null, so
    // callers check the result.
    static BattleRoot* Root(const Card& c) { return c.root ? c.root.Get() : BattleRoot::inst; }

    // Null when the panel has no text table or the table has no such key. Callers rely on this to
    // skip labels that a panel does not have.
    static engine::Text* FaceText(const Card& c, const std::string& panel, const std::string& key) {
        const auto* table = c.texts.get(panel);
        return table ? table->Get(key) : nullptr;
    }
    // A trap monster shows its attack on "monster", every other on "monster_elite".
    static engine::Text* AttackText(const Card& c) {
        return FaceText(c, c.mt == MonsterType::陷阱种 ? "monster" : "monster_elite", "val");
    }
    // Trap monsters show no hit points.
    static engine::Text* HpText(const Card& c) {
        return c.mt == MonsterType::陷阱种 ? nullptr : FaceText(c, "monster_elite", "hp");
    }

    // The kind row: the monster kind, or the item's sub-kind.
    static ConfigRead::Row KindRow(const Card& c) {
        // A kind row already held by the card wins; otherwise the row is looked up again on each
        // call, since nothing is stored here.
        if (c._modeConf) return c._modeConf;
        if (!c.config) return nullptr;
        if (c.isMon) return ConfigRead::GetEntity(MONSTER_KINDS, "ID", c.mt);
        return ConfigRead::GetEntity(ITEM_KINDS, "ID", ItemKind(c));
    }
    // Meant for item cards only: on a monster _modeConf is a row of the monster kind table, and
    // its ID would be read as an item kind. The callers test isMon first.
    static MiniCardType ItemKind(const Card& c) {
        if (c._modeConf) return c._modeConf->Get<MiniCardType>("ID");
        return c.config ? c.config->Get<MiniCardType>("小类型") : MiniCardType::None;
    }

    static bool FogShown(const Card& c) { return c.fog && c.fog->ActiveSelf(); }
    static void Outline(Card& c, bool on) { Show(c.waitForPickOutline, on); }

    // Which card this is: its name, its kind and the elite mark.
    static void ResetIdentity(Card& c) {
        // Missing rows write an empty string instead of skipping the label, so the name or kind of
        // the slot's previous card does not stay on the face.
        if (engine::Text* t = FaceText(c, "card", "name")) t->text = c.config ? c.config->Get<std::string>("name") : "";
        ConfigRead::Row kind = KindRow(c);
        if (engine::Text* t = FaceText(c, "card", "kind")) t->text = kind ? kind->Get<std::string>("name") : "";
        ShowText(FaceText(c, "card", "elite"), c.isMon && c.cardData && c.cardData->elite);
    }

    // A figure from `tpl` under `parent` at `at`, reading `text`; none under a
    // hidden parent (it would wait there, and show on some later card).
    static engine::SceneObject* Figure(const engine::TemplateRef& tpl, engine::SceneObject* parent, Vec3 at,
                                       const std::string& text) {
        if (!parent || !parent->ActiveInHierarchy()) return nullptr;
        engine::SceneObject* fig = tpl.Instantiate(parent);
        if (!fig) return nullptr;
        fig->SetLocalPosition(at);
        if (auto* t = fig->GetComponentInChildren<engine::Text>(true)) t->text = text;
        return fig;
    }
    // A change figure under a value text ("+3", or a signed difference).
    static void ChangeFigure(Card& c, engine::Text* under, const std::string& text) {
        if (under) Figure(c.textTemplate, under->Owner(), {0, 0, 0}, text);
    }
    // A figure beside a value text, showing the old value while the text is hidden.
    static engine::SceneObject* OldValue(const engine::TemplateRef& tpl, engine::Text* beside, int value) {
        if (!beside) return nullptr;
        // The figure hangs on the label's parent, not on the label: ChangeHpDamage hides the label
        // first, and Figure refuses a hidden parent. Taking the label's local position puts it
        // exactly where the number was.
        return Figure(tpl, beside->Owner()->Parent(), beside->Owner()->LocalPosition(), std::to_string(value));
    }

    // newDamage is the whole new attack, so the separate bonus is dropped to 0; otherwise the
    // shown sum damage + damageAddit would differ from it. The card record is kept in step with
    // the live fields.
    static void SetValues(Card& c, int newHp, int newDamage) {
        c.hp = newHp;
        c.damage = newDamage;
        c.damageAddit = 0;
        if (c.cardData) {
            c.cardData->damage = newDamage;
            c.cardData->hp = c.hp;
        }
    }
};

// --- Face ---

void Card::ShowPanel(const std::string& name) {
    // Exactly the panel whose key matches stays on, so a name that is not in the table hides them
    // all.
    for (const auto& [key, panel] : panels)
        if (engine::SceneObject* p = panel.Get()) p->SetActive(key == name);
    FaceSteps::ResetIdentity(*this);
}

void Card::ResetAtkNum(bool weak) {
    // The number includes the bonus: damage 3 with damageAddit 2 reads 5. `weak` changes only the
    // colour, and it is set on both monster panels, so it holds whichever of them is showing.
    if (engine::Text* t = FaceSteps::AttackText(*this)) t->text = std::to_string(damage + damageAddit);
    for (const char* panel : {"monster", "monster_elite"})
        if (engine::Text* t = FaceSteps::FaceText(*this, panel, "val")) t->color = weak ? weakColor : norColor;
}

void Card::ResetBoxCostColor() {
    if (boxType == BoxType::None || cardType == CardType::Used) return;
    engine::Text* cost = FaceSteps::FaceText(*this, "box", "cost");
    BattleRoot* r = FaceSteps::Root(*this);
    if (!cost || !r || !r->player) return;
    const int* need = BattleCons::BoxCosts().get(boxType);
    // Having exactly the cost is enough: with a cost of 2, 2 keys give the normal colour and 1 key
    // gives red. A chest type without a listed cost also gets the normal colour.
    bool lacking = need && r->player->keys < *need;
    cost->color = lacking ? Rgba{217 / 255.f, 0, 12 / 255.f, 1} : Rgba{215 / 255.f, 207 / 255.f, 186 / 255.f, 1};
}

void Card::ResetAttrs() {
    std::string line;
    if (cardData) line = isMon ? CardAttrs::MonsterLine(*cardData) : CardAttrs::ItemLine(*cardData);
    if (engine::Text* t = textAttr.Get()) t->text = line;
    // At most one of the two backgrounds is on, chosen by isMon; an empty line turns both off.
    Show(attrBgItem, !line.empty() && !isMon);
    Show(attrBgMons, !line.empty() && isMon);
}

void Card::ResetFeatNew() {
    // These early returns leave the mark as it stands and do not hide it. TurnCo hides it before a
    // flip and calls this again once the card is face up.
    if (!LocalData::stash || FaceSteps::FogShown(*this)) return;
    BattleRoot* r = FaceSteps::Root(*this);
    if (isMon && (mt == MonsterType::陷阱种 || (r && !r->mFeatSwitch))) return;
    const StashSave& stash = *LocalData::stash;
    bool unseen = isMon ? !stash.featUnlock.contains(mt) : !stash.itemFeatUnlock.contains(FaceSteps::ItemKind(*this));
    Show(featNew, unseen);
}

// --- Flip ---

void Card::Turn(float delay, bool sound, std::function<void()> onEnd) {
    engine::Routines::Start(Owner(), TurnCo(delay, sound, std::move(onEnd)));
}

engine::Routine Card::TurnCo(float delay, bool sound, std::function<void()> onEnd) {
    ClearAllState();
    // Both flags go up before the first wait, so the card already counts as busy while the fog
    // effect is still running out.
    onAnim = onTurn = true;
    // The flip begins only after the fog effect object has been destroyed; this code does not
    // destroy it itself.
    if (fogOut) co_await engine::WaitUntil{[this] { return fogOut.IsNull(); }};
    Show(featNew, false);
    fogOut = {};

    // A y angle near 0 means face up, so the card turns to 180, face down. Any other angle, such
    // as the 180 left by Hide, turns on to 360, face up.
    float target = std::abs(Owner()->LocalEulerAngles().y) < 0.5f ? 180.f : 360.f;
    // The tween callbacks hold a handle and not `this`, because the card may be destroyed during
    // the delay or the turn. In that case onEnd is not called.
    engine::Handle<Card> self(this);
    engine::Tweens::LocalRotate(Owner(), {0, target, 0}, TURN_SECONDS)
        .SetDelay(delay)
        .OnStart([self, sound] {
            Card* c = self.Get();
            BattleRoot* r = c ? FaceSteps::Root(*c) : nullptr;
            if (sound && r && r->audioTool) r->audioTool->PlayByEvt("CardTurn");
        })
        .OnComplete([self, target, onEnd] {
            Card* c = self.Get();
            if (!c) return;
            // The flags are cleared before onEnd runs, so an onEnd that starts another flip does
            // not have its new flags wiped afterwards.
            c->onAnim = c->onTurn = false;
            if (target == 360.f) {
                // 360 is written back as 0, because the face-up test at the next flip looks for an
                // angle close to 0.
                c->Owner()->SetLocalEulerAngles({0, 0, 0});
                c->ResetFeatNew();
            }
            if (onEnd) onEnd();
        });
    // Keeps the routine alive until the tween completes, so code that awaits it continues after
    // the turn and not right after its start.
    co_await engine::WaitWhile([this] { return onTurn; });
}

void Card::Hide() {
    Vec3 e = Owner()->LocalEulerAngles();
    // 180 is the angle TurnCo takes as face down, so the next Turn after this shows the face.
    Owner()->SetLocalEulerAngles({e.x, 180, e.z});
}

void Card::PlayHurtEffect(const std::string& name) {
    engine::Tweens::Kill(Owner());
    engine::TweenAnim::Restart(Owner(), name);
}

// --- Effects ---

engine::SceneObject* Card::AddCardVfx(const std::string& name, bool mouse, std::optional<Vec3> pos, bool clear) {
    engine::SceneObject* parent = Owner()->Parent();
    // Removes every tagged child of the card's parent, whichever card it was placed for. The tag
    // has to come with the effect template, as nothing here sets it.
    if (clear && parent)
        for (engine::SceneObject* child : parent->Children())
            if (child->CompareTag(VFX_TAG)) engine::Scene::Destroy(child);
    // The test comes after the clearing, so an empty name together with `clear` just removes the
    // running effects.
    if (name.empty()) return nullptr;
    auto asset = engine::Resources::Load<engine::TemplateAsset>(name);
    engine::SceneObject* fx = asset ? asset->Instantiate(parent) : nullptr;
    if (!fx) {
        engine::Log::Error("card effect: no template at '" + name + "'");
        return nullptr;
    }
    return AddCardVfx(fx, mouse, pos);
}

engine::SceneObject* Card::AddCardVfx(engine::SceneObject* ps, bool mouse, std::optional<Vec3> pos) {
    if (!ps) return nullptr;
    engine::SceneObject* parent = Owner()->Parent();
    // The effect must be a sibling of the card, since the card's own local position is used below
    // and only means the same place under the same parent.
    if (parent && ps->Parent() != parent) ps->SetParent(parent, false);
    if (!mouse) {
        // A given pos replaces the default offset and is not added to it. Without one, a card at
        // (100, 0, 0) gets its effect at (100, 0, -3).
        ps->SetLocalPosition(Owner()->LocalPosition() + pos.value_or(VFX_DEFAULT));
        return ps;
    }
    const engine::Camera* cam = nullptr;
    if (GameContext::inst && GameContext::inst->lowCamera)
        cam = GameContext::inst->lowCamera->GetComponent<engine::Camera>();
    // In mouse mode pos is ignored. If the parent has no UI rectangle, local stays (0, 0) and the
    // effect lands at the parent's origin, at depth -3.
    Vec2 local{};
    const engine::UiRect* rect = parent ? parent->GetComponent<engine::UiRect>() : nullptr;
    if (rect) engine::RectUtility::ScreenPointToLocalPointInRectangle(rect, engine::Input::MousePosition(), cam, local);
    ps->SetLocalPosition({local.x, local.y, -3});
    return ps;
}

// --- Value routines ---

engine::Routine Card::SetDamageAddit(int addit, float dur, float delay, bool showAdd) {
    co_await Wait(delay);
    int old = damage + damageAddit;
    damage += addit;
    if (cardData) cardData->damage += addit;
    co_await DamgeTextChange(old, damage + damageAddit, dur, showAdd, true);
    co_await Wait(dur);
    FaceSteps::Outline(*this, false);
}

// Purely visual: neither damage nor the record is touched. It returns as soon as the count has
// started and leaves the outline on, so the caller has to wait and turn it off, as SetDamageAddit
// does.
engine::Routine Card::DamgeTextChange(int cur, int to, float dur, bool showAdd, bool showImg) {
    FaceSteps::Outline(*this, true);
    engine::Text* atk = FaceSteps::AttackText(*this);
    if (showAdd) FaceSteps::ChangeFigure(*this, atk, "+" + std::to_string(to - cur));
    engine::Image* addit = showImg ? imgs.Get("img_addit") : nullptr;
    if (addit) addit->Owner()->SetActive(true);
    // The picture is held by handle, because the count may end after the picture has been
    // destroyed.
    engine::Handle<engine::Image> additRef(addit);
    Count(atk, cur, to, dur, [additRef] {
        if (engine::Image* i = additRef.Get()) i->Owner()->SetActive(false);
    });
    co_return;
}

engine::Routine Card::SetHpAdd(int add, float delay, bool showAdd) {
    int old = hp;
    // Unlike the attack in SetDamageAddit, hit points change before the delay, so game logic sees
    // the new value while the face still shows the old one. From 5 with add 3, hp is 8 at once and
    // the figure later reads "+3".
    hp += add;
    co_await Wait(delay);
    constexpr float dur = 0.3f;
    co_await HpTextChange(old, hp, dur, showAdd);
    co_await Wait(dur);
    FaceSteps::Outline(*this, false);
}

engine::Routine Card::HpTextChange(int cur, int to, float dur, bool showAdd) {
    // Under fog the outline stays off.
    if (!FaceSteps::FogShown(*this)) FaceSteps::Outline(*this, true);
    engine::Text* hpText = FaceSteps::HpText(*this);
    if (showAdd) FaceSteps::ChangeFigure(*this, hpText, "+" + std::to_string(to - cur));
    Count(hpText, cur, hp, dur);
    co_return;
}

engine::Routine Card::ChangeHpDamage(int curHp, int curDamge, int newHp, int newDamage, float delay) {
    // The new values count at once; curHp and curDamge serve only for the figures showing the old
    // numbers. The face catches up after the delay.
    FaceSteps::SetValues(*this, newHp, newDamage);
    co_await Wait(delay);
    FaceSteps::Outline(*this, true);
    engine::Text* atk = FaceSteps::AttackText(*this);
    engine::Text* hpText = isMon ? FaceSteps::HpText(*this) : nullptr;
    // The labels get their new numbers and are then hidden, so they are already right when they
    // come back after the old figures are removed.
    if (atk) atk->text = std::to_string(damage + damageAddit);
    if (hpText) hpText->text = std::to_string(hp);
    ShowText(atk, false);
    ShowText(hpText, false);
    // Figures and labels are kept as references across the wait, since the scene may destroy them
    // in the meantime.
    engine::ObjectRef atkFig(FaceSteps::OldValue(atkChangeTemplate, atk, curDamge));
    engine::ObjectRef hpFig(FaceSteps::OldValue(hpChangeTemplate, hpText, curHp));
    engine::Handle<engine::Text> atkRef(atk), hpRef(hpText);
    co_await Wait(0.5f);
    engine::Scene::Destroy(atkFig.Get());
    engine::Scene::Destroy(hpFig.Get());
    ShowText(atkRef.Get(), true);
    ShowText(hpRef.Get(), true);
    co_await Wait(0.75f);
    FaceSteps::Outline(*this, false);
}

engine::Routine Card::ChangeHpDamage(int newHp, int newDamage, float delay) {
    // The old numbers must be read before SetValues overwrites them.
    int oldHp = hp;
    int oldAtk = damage + damageAddit;
    bool hpChanged = hp != newHp;
    bool atkChanged = newDamage != damage;
    if (!hpChanged && !atkChanged) co_return;
    FaceSteps::SetValues(*this, newHp, newDamage);
    co_await Wait(delay);
    FaceSteps::Outline(*this, true);
    constexpr float dur = 0.5f;
    if (hpChanged) {
        engine::Text* hpText = FaceSteps::HpText(*this);
        FaceSteps::ChangeFigure(*this, hpText, std::to_string(newHp - oldHp));
        Count(hpText, oldHp, newHp, dur);
    }
    if (atkChanged) {
        engine::Text* atk = FaceSteps::AttackText(*this);
        // The difference is taken from the shown total, bonus included: damage 3, damageAddit 2
        // and newDamage 4 show "-1" and count from 5 to 4.
        FaceSteps::ChangeFigure(*this, atk, std::to_string(newDamage - oldAtk));
        Count(atk, oldAtk, newDamage, dur);
    }
    co_await Wait(dur);
    FaceSteps::Outline(*this, false);
}

// --- Kind info ---

void Card::ShowInfo() {
    if (cardType == CardType::Used || !LocalData::stash) return;
    BattleRoot* r = FaceSteps::Root(*this);
    // Trap and chest monsters show their info even while the battle's trait switch is off; other
    // monsters do not. Items are not affected by the switch.
    bool special = mt == MonsterType::陷阱种 || mt == MonsterType::宝箱种;
    if (isMon && !special && r && !r->mFeatSwitch) return;
    ConfigRead::Row kind = FaceSteps::KindRow(*this);
    if (!kind) return;

    StashSave& stash = *LocalData::stash;
    bool firstSight = false;
    if (isMon && !stash.featUnlock.contains(mt)) {
        stash.featUnlock.insert(mt);
        firstSight = true;
    } else if (!isMon && !stash.itemFeatUnlock.contains(FaceSteps::ItemKind(*this))) {
        stash.itemFeatUnlock.insert(FaceSteps::ItemKind(*this));
        firstSight = true;
    }
    // Saving happens only on a first sight. All board cards are then refreshed, because another
    // slot may hold the same kind and still carry its "new" mark.
    if (firstSight) {
        LocalData::SaveStash();
        if (r)
            for (const auto& c : r->cards)
                if (c) c->ResetFeatNew();
    }

    if (GameContext::inst && GameContext::inst->graphCamera)
        vscript::GraphEvents::Raise(GameContext::inst->graphCamera.Get(), BattleSceneNames::EVT_BLUR,
                                    {vscript::Value(0.1f)});
    engine::SceneObject* canvas = GameContext::inst ? GameContext::inst->canvasBig.Get() : nullptr;
    engine::SceneObject* page = canvas ? canvas->Find(BattleSceneNames::INFO_PAGE) : nullptr;
    if (!page) {
        engine::Log::Error("card kind info: no info panel on the big canvas");
        return;
    }
    if (engine::SceneObject* o = page->Find(BattleSceneNames::INFO_IMAGE))
        if (auto* img = o->GetComponent<engine::Image>()) {
            img->sprite = AssetsMgr::loadAsset<engine::Sprite>("Images/TypeIcons/" + kind->Get<std::string>("单色大图"));
            // Must follow the sprite change, as the native size is taken from the current sprite.
            img->SetNativeSize();
        }
    std::string title = kind->Get<std::string>("name");
    if (mt != MonsterType::None && r && r->buffMgr.IsForbid(mt)) title += "（已禁用）";
    if (engine::SceneObject* o = page->Find(BattleSceneNames::INFO_TITLE))
        if (auto* t = o->GetComponent<engine::Text>()) t->text = title;
    if (engine::SceneObject* o = page->Find(BattleSceneNames::INFO_BODY))
        if (auto* t = o->GetComponent<engine::Text>()) t->text = kind->Get<std::string>("描述");
    // An object under an inactive parent stays invisible, so every ancestor below the canvas is
    // switched on too. The canvas itself is left as it is.
    for (engine::SceneObject* o = page; o && o != canvas; o = o->Parent()) o->SetActive(true);
}
