#pragma once
// The display operations of the battle screen, all on the controller: the
// player's status texts and bars, the escape button, the floating hit figures,
// the miss figure, the challenge fever and the routine that closes a battle's
// display before its end logic runs. Every battle operation that changes the
// player or the board calls these afterwards.
#include <string>

#include "foundation/types/Types.h"
#include "platform/engine/SceneObject.h"
#include "platform/routine/Routine.h"

class BattleRoot;
class Card;

class BattleGUIHelper {
public:
    static constexpr Rgba NOR_COLOR{215 / 255.f, 207 / 255.f, 186 / 255.f, 1};
    static constexpr Rgba BONUS_COLOR{52 / 255.f, 232 / 255.f, 14 / 255.f, 1};
    static constexpr Rgba LACK_COLOR{205 / 255.f, 0, 1 / 255.f, 1};
    // The miss figure's template.
    static inline const std::string MISS_TEMPLATE = "Prefabs/obj_miss";
    // Figure groups.
    static inline const std::string PLAYER = "player";
    static inline const std::string PLAYER_CRIT = "playerCrit";
    static inline const std::string MONSTER = "monster";
    static inline const std::string HP = "hp";
    static inline const std::string POWER = "power";
    static inline const std::string KEY = "key";
    static inline const std::string WEAPON = "weapon";
    static inline const std::string SHIELD = "shield";

    // How a group's figure moves (GetGenrNoticeText).
    struct NoticeConf {
        bool fly = false;
        Vec2 forceX{};  // range of the push
        Vec2 forceY{};
        bool randomScale = false;
    };

    // The escape button from the board.
    static void ResetJumpDesc(BattleRoot* r);
    // Hit points (bar and text), skill resource, attack, defence and keys; with
    // jumpBarEffect the hit-point bar jumps, else it slides there in 1 s.
    static void RefreshPlayerUI(BattleRoot* r, bool jumpBarEffect);
    // The stamina text.
    static void RefreshJumpBarUI(BattleRoot* r, bool jump);
    // Slides the hit-point overlay; empty when there is nothing to slide.
    static engine::RoutineHandle ResetHpBar(BattleRoot* r, float cur, float to);
    static void ResetHpBarValue(BattleRoot* r, float p);
    // A floating figure over a card.
    static void CreateHitNum(BattleRoot* r, Card* card, const std::string& group, float val);
    static void CreateHitNum(BattleRoot* r, Card* card, const std::string& group, const std::string& val);
    static void CreateNormalHitNum(BattleRoot* r, Card* card, const std::string& group, const std::string& val);
    static NoticeConf GetGenrNoticeText(const std::string& group);
    // The figure's anchor in the controller's space.
    static Vec3 GetHurtEffectPos(BattleRoot* r, Card* card, const std::string& group);
    static void CreateMiss(BattleRoot* r, Card* card);
    // The challenge fever counter.
    static void RefreshFeverValue(BattleRoot* r, int cur);
    // Flips the live cards, waits for them, then ends the battle (once).
    static engine::Routine OnBattleEndGUI(BattleRoot* r, BattleResult result);

    // Present and not called by the game.
    static void SetJumpInfo(BattleRoot* r, bool interactable);
    static void ResetHpText(BattleRoot* r, int cur, int to);
    static void ResetCrystalBar(BattleRoot* r, int cur, int to);
    static void ResetJumpTimesBar(BattleRoot* r, int cur, int to);
    static void ShowSkillHurtEffect(BattleRoot* r, Card* card);
};
