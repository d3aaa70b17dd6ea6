#pragma once
// One of the five board slots (BattleRoot::cards): the card it shows, its
// states, input (tap, ranged auto-fire, chests opened by key), the hit pipeline
// with every hook in its fixed order, and its face: panels, flip, effects,
// value animations and kind info. The references are set in the card template.
// Card.cpp holds the loading, input and hit pipeline; CardFace.cpp the display side.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/card/IMonsFeat.h"
#include "foundation/saves/CardData.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Material.h"
#include "platform/engine/ui/RefTable.h"
#include "platform/engine/ui/Text.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"
#include "platform/tween/TweenAnim.h"

class BattleRoot;

// The event before a hit's outcome is applied: (card, source, dodge by
// reference, safe hit by reference, paralysed). Used as
// CardBeforeHittedAct<Card*, HurtActive, bool, bool, bool>.
template <class TCard, class TSource, class TDodge, class TSafe, class TPalsy>
using CardBeforeHittedAct = engine::Event<TCard, TSource, TDodge&, TSafe&, TPalsy>;

class Card : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // Resources path of the upgrade star, filled with the level.
    static inline const std::string STAR_ICON = "Images/UI/star_lv_{0}";
    // Default offset of a card effect.
    static constexpr Vec3 VFX_DEFAULT{0, 0, -3};
    // The tag of the card effects that AddCardVfx clears.
    static inline const std::string VFX_TAG = "CardVfx";

    // Template references.
    engine::ObjectRef waitForPickArrow;
    engine::Handle<engine::Image> star;
    engine::ObjectRef waitForPickOutline;
    engine::ObjectRef hurtEffectParent;  // anchor of the player-hurt figures
    engine::TemplateRef atkChangeTemplate;
    engine::TemplateRef hpChangeTemplate;
    engine::Handle<engine::Text> textAttr;
    engine::ObjectRef attrBgItem;
    engine::ObjectRef attrBgMons;
    engine::ObjectRef fog;
    engine::TemplateRef textTemplate;  // a floating change figure
    engine::ObjectRef lockFeatImg;     // the trait is switched off
    engine::ObjectRef featNew;         // a kind not seen before
    std::set<CardState> states;
    std::shared_ptr<engine::Material> spMaterial;  // copied onto elite monsters' pictures
    // The face panels: "box", "monster", "monster_elite", "trap", "shield",
    // "weapon", "heal_single", "heal_multi", "item".
    engine::RefTable<std::string, engine::SceneObject> panels;
    // Per panel, its texts: "val", "hp", "cost", "dur", "descDur", "desc", "descVal".
    OrderedMap<std::string, engine::RefTable<std::string, engine::Text>> texts;
    // "img" (the picture), "img_addit" (its copy shown when attack rises), "mode" (kind icon).
    engine::RefTable<std::string, engine::Image> imgs;

    CardType cardType = CardType::Used;  // Used: the slot is spent
    CardDataPtr cardData;                // set by the caller before Reset
    bool onAnim = false;                 // an animation runs; the battle waits for it
    bool onTurn = false;                 // a flip runs
    engine::Handle<BattleRoot> root;
    ConfigRead::Row config = nullptr;         // the row of "魔物表" or "道具表"
    engine::Handle<engine::Renderer> cardMr;  // its second material carries the card back

    // (card, kind before the hit, dodge, paralysed)
    engine::Event<Card*, CardType, bool, bool> onActiveUsed;
    engine::Event<Card*, CardType, bool, bool> onCardHitted;
    CardBeforeHittedAct<Card*, HurtActive, bool, bool, bool> beforeHitted;

    engine::ObjectRef fogOut;  // the running fog-dispersal effect

    int hp = 1;
    int cardId = 0;
    int cardIdx = 0;  // slot 0..4, set by the controller
    MonsterType mt = MonsterType::None;
    BoxType boxType = BoxType::None;
    bool boxOpened = false;
    std::shared_ptr<IMonsFeat> feat = std::make_shared<NullMonFeat>();
    int damageAddit = 0;
    int hpAddit = 0;
    bool isMon = false;
    int damage = 0;
    bool debuffed = false;
    Rgba weakColor{217 / 255.f, 0, 12 / 255.f, 1};
    Rgba norColor{215 / 255.f, 207 / 255.f, 186 / 255.f, 1};
    // Listened to by card-picking skills; the card itself never raises it.
    engine::Event<Card*> onSkillClick;

    // --- Loading, input and the hit pipeline ---

    // Loads the slot from the card record set before (jumpFeat keeps the trait).
    void Reset(int id, bool isMonster, int hp, bool jumpFeat);
    // The player's hit with attack x p (taps, a skill).
    void FullHitFlow(HurtActive active, float p, bool safeHit);
    // A given hit (skills, item effects, runes, traits).
    void FullHitFlow(int damage, bool dodge, bool crit, bool safeHit, bool useFeat, HurtActive active);
    // The prosthetic's two half hits.
    void FullHitFlowTwice();
    // The stages of one hit.
    // The hit keeps its entry's source through OnHurt.
    bool OnHit(float p, bool safeHit, AttrType atkType, HurtActive active = HurtActive::Active);
    void OnHurt(int damage, bool dodge, bool crit, bool safeHit, HurtActive active, bool useFeat);
    void Reflect(bool dodge, bool safeHit, HurtActive active, int times, bool crit);
    void AftCardHitted(HurtActive active);
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // Auto-fire steps of a ranged weapon held on the card.
    void EnterShoot();
    void Shoot();
    // Pays the keys and draws whether the chest opens.
    bool OpenBox();
    // Completion of the hurt tween (bound in the template).
    void OnHurtAnimEnd();
    void AddState(CardState s);
    void RmState(CardState s);
    void ClearAllState();
    // A monster that is neither a trap monster nor a chest (and, with alive, not spent).
    bool IsMon(bool alive) const;
    // The pick arrow and outline of card-picking skills.
    void EnterWaitSelect();
    void QuitWaitSelect();

    // --- Face, flip, effects, value animations and kind info ---

    void ShowPanel(const std::string& name);
    void ResetAtkNum(bool weak);
    void ResetBoxCostColor();
    void ResetAttrs();
    void ResetFeatNew();
    // Starts the flip routine on the card.
    void Turn(float delay, bool sound, std::function<void()> onEnd = {});
    engine::Routine TurnCo(float delay, bool sound, std::function<void()> onEnd);
    // Face down at once.
    void Hide();
    void PlayHurtEffect(const std::string& name);
    // An effect template at a resources path beside the card (at the pointer
    // with mouse); clear first removes the card effects. Null for an empty name.
    engine::SceneObject* AddCardVfx(const std::string& name, bool mouse = false, std::optional<Vec3> pos = std::nullopt,
                                    bool clear = false);
    // Places a given effect object.
    engine::SceneObject* AddCardVfx(engine::SceneObject* ps, bool mouse = false,
                                    std::optional<Vec3> pos = std::nullopt);
    // Value routines, run on the card (Routines::Start(card->Owner(), ...) or co_await).
    engine::Routine SetDamageAddit(int addit, float dur, float delay, bool showAdd);
    engine::Routine SetHpAdd(int add, float delay, bool showAdd);
    engine::Routine ChangeHpDamage(int curHp, int curDamge, int newHp, int newDamage, float delay);
    engine::Routine ChangeHpDamage(int newHp, int newDamage, float delay);
    engine::Routine DamgeTextChange(int cur, int to, float dur, bool showAdd, bool showImg);
    engine::Routine HpTextChange(int cur, int to, float dur, bool showAdd);
    // The kind info panel (bound to a tap on the kind icon); records first sights.
    void ShowInfo();

protected:
    // Takes the tweens "hurt" and "shanbi".
    void OnStart() override;

private:
    friend struct BattleTestAccess;
    // Each file's helpers (defined in that file only): Card.cpp, CardFace.cpp.
    struct HitSteps;
    struct FaceSteps;
    static const std::map<CardState, std::string>& VFX_PATHS();

    engine::Handle<engine::TweenAnim> _hurtAnim;
    engine::Handle<engine::TweenAnim> _dodgeAnim;
    ConfigRead::Row _modeConf = nullptr;  // the row of "魔物类型表" or "道具类型表"
    bool _shot = false;                   // this press fired an auto-fire shot
    bool _touchLegal = false;             // the press began on the card
    int _shotTimes = 0;
    int _totalDamge = 0;       // active hits' damage since the last completed hit
    std::vector<bool> _cache;  // dodge results of the current hit flow
    // The last ranged weapon's firearm flag, so a burst reads its row once.
    int _gunId = 0;
    bool _firearm = false;
};
