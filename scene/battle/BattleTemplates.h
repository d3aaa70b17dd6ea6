#pragma once
// Paths of the battle's object templates. The preset and the card template
// refer to them; the effect templates are found by the paths the battle and
// the skills name ("Material/vfx_fog", "Skill_fx/role_0_effect_1", ...).
namespace BattleTemplates {

inline constexpr const char* CARD = "Prefabs/obj_card";
inline constexpr const char* CARD_TEXT = "Prefabs/obj_card_text";
inline constexpr const char* CARD_ATTACK_CHANGE = "Prefabs/obj_card_atk_change";
inline constexpr const char* CARD_HP_CHANGE = "Prefabs/obj_card_hp_change";
inline constexpr const char* HURT = "Prefabs/obj_hurt";
inline constexpr const char* HURT_CRIT = "Prefabs/obj_hurt_crit";
inline constexpr const char* SKILL_HURT = "Prefabs/obj_skill_hurt";
inline constexpr const char* MISS = "Prefabs/obj_miss";
inline constexpr const char* BUFF_ICON = "Prefabs/obj_buff";
inline constexpr const char* RESOURCE_GAIN = "Prefabs/obj_moli";
inline constexpr const char* TALENT_LINE = "Prefabs/obj_skill_talent";
// Asset names of the state and skill effects, without their ".prefab".
inline constexpr const char* FROZEN = "Skill_fx/role_0_effect_2";
inline constexpr const char* SKILL_FX[] = {"Skill_fx/role_0_effect_1", "Skill_fx/role_1_effect_1",
                                           "Skill_fx/role_1_effext_2"};

}  // namespace BattleTemplates
