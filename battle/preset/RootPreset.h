#pragma once
// The battle screen's references, tuning and status-text setters, set on the
// battle scene (BattleRoot::preset). Objects named "... tween" carry a TweenAnim
// with the identifier given; the code restarts it by that identifier.
#include <memory>
#include <string>
#include <vector>

#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/resources/Asset.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/routine/Routine.h"

class BattleRoot;
class SkillBtn;

class RootPreset : public engine::Component {
public:
    // A buff kind and its limit; used by nothing.
    struct BuffLimitConf {
        static inline const char* const KIND_NAMES[] = {"自身", "武器", "防具"};
        BuffType type = BuffType::Self;
        int limit = 0;
    };

    static constexpr Rgba LACK_COLOR{205 / 255.f, 0, 1 / 255.f, 1};
    static constexpr Rgba NOR_COLOR{215 / 255.f, 207 / 255.f, 186 / 255.f, 1};
    // Escape button states (ResetBtnDesc).
    static constexpr int JUMP_BEFORE_START = 0;
    static constexpr int JUMP_WITH_MONSTERS = 1;
    static constexpr int JUMP_NO_MONSTER = 2;
    static constexpr int JUMP_CUSTOM = 3;

    int playerId = 0;  // the role of a set-up without one
    engine::Handle<engine::Text> playerHp;
    engine::Handle<engine::Text> crystalText;
    engine::Handle<engine::Text> playerAtk;
    engine::Handle<engine::Text> playerDef;
    engine::Handle<engine::Text> jumpBtnText;   // "刷新" before the start, then "逃脱"
    engine::Handle<engine::Text> jumpDescText;  // the escape's stamina cost
    engine::Handle<engine::Button> jumpBtn;
    engine::Handle<engine::Image> roundBar;     // fill: the round progress
    engine::ObjectRef winLoseGraphAnim;         // receives "gameover"
    engine::ObjectRef quitBattleBtn;            // receives "end" when a challenge is quit
    engine::TemplateRef hurtEffect;             // a floating hit figure (HurtHp, Body2D)
    engine::ObjectRef hurtAnimWithoutCard;      // tween "effect_on": hurt with no card
    engine::ObjectRef healAnimWithoutCard;      // shown for a full-screen heal
    engine::ObjectRef wormHurtEffect;
    engine::ObjectRef weaponAnim;               // tween "equip"
    engine::ObjectRef shieldAnim;               // tween "equip"
    engine::ObjectRef keyAnim;                  // tween "equip"
    engine::ObjectRef hittedAnimGo;             // tween "hurt": the player loses hit points
    engine::ObjectRef buffsPanel;               // parent of the buff icons
    std::vector<engine::Handle<SkillBtn>> skillBtns;
    engine::ObjectRef graphEffectGo;            // receives "skill001", "skill002"
    engine::Handle<engine::Text> roundLimitText;  // round limit, or the challenge fever
    std::shared_ptr<engine::Sprite> itemCardBg;
    std::shared_ptr<engine::Sprite> monsterCardBg;
    std::shared_ptr<engine::Sprite> wormCardBg;
    engine::Handle<engine::UiRect> hpPercent;     // the hit-point overlay
    engine::Handle<engine::Image> hpPercentImg;
    engine::TemplateRef buffTemplate;             // a buff icon (BuffIcon)
    engine::Handle<engine::Text> jumpText;        // stamina "{0}/{1}"
    int jumpTimesRoundAdd = 0;                    // stamina regained each round
    int jumpTimesCost = 0;                        // stamina an escape costs per live monster
    engine::TemplateRef critHurtPrototype;        // the critical hit figure (child text "txt_atk")
    engine::TemplateRef skillHurtPrototype;
    engine::ObjectRef blackDot;                   // tween "out": lifts the black curtain
    engine::Handle<engine::Image> MP;             // the skill resource's icon
    engine::ObjectRef poisoning;
    engine::Handle<engine::Text> keys;            // "{0}/{1}"
    engine::ObjectRef keyParent;
    engine::ObjectRef graphMusic;                 // receives "battle_bgm", "play_map_music"

    // The running display routines and the values last shown (not set in the scene).
    engine::RoutineHandle jumpBar;
    engine::RoutineHandle hpBar;
    engine::RoutineHandle hpText;
    engine::RoutineHandle crystalBar;
    float curHpP = 0;
    int curCrystal = 0;
    int curJump = 0;

    // "{0}/{1}" into playerHp, crystalText and jumpText.
    void ResetHp(int hp, int hpTotal);
    void ResetCrystal(int crystal, int crystalTotal);
    void ResetJumpTimes(int jumpTime, int maxJumpTimes);
    // The escape button's text, cost figure and interactability by state.
    void ResetBtnDesc(int state, bool interactable, const std::string& desc);

    int CurJumpBtnState() const { return _curJumpBtnState; }

    // The enemies an escape pays for: live slots holding a true monster or a
    // trap card. The escape's figure and its charge both count these.
    static int EscapeEnemies(const BattleRoot& r);
    // The stamina an escape costs now: jumpTimesCost per enemy.
    int EscapeCost(const BattleRoot& r) const { return jumpTimesCost * EscapeEnemies(r); }

private:
    int _curJumpBtnState = 0;
};
