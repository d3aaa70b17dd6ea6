#pragma once
// The weekly dungeon panel on the small canvas (hidden until the main screen's
// "Weekly dungeon" opens it): the week's dungeon with its countdown, the way
// onto the board, the resource bar and the role detail panel. The two small
// panels have builders of their own, so other screens can carry them too.
#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"

class ResUI;
class RoleDetailUI;

namespace WeeklyScreen {

inline constexpr const char* SCREEN = "weekly";
inline constexpr const char* TITLE = "txt_title";
inline constexpr const char* WEEK = "panel_week";
inline constexpr const char* COUNTDOWN_PANEL = "panel_next_reset";
inline constexpr const char* COUNTDOWN = "txt_countdown";
inline constexpr const char* ENTER_BUTTON = "btn_enter_board";
inline constexpr const char* BACK_BUTTON = "btn_back";

// The resource bar: one group per counter, each with its value text "txt_value".
inline constexpr const char* RESOURCES = "panel_resources";
inline constexpr const char* CRYSTAL = "panel_crystal";
inline constexpr const char* COINS = "panel_lucky_coins";
inline constexpr const char* CURSE_DEBRIS = "panel_curse_debris";
inline constexpr const char* MAGIC_STONES = "panel_magic_stones";
inline constexpr const char* VALUE = "txt_value";

// The role detail panel: role tabs "panel_roles/btn_role_N", the role's texts,
// the skill buttons "panel_skills/btn_skill_N" (N from 1) and the tapped
// skill's text "panel_skills/txt_skill_desc".
inline constexpr const char* ROLE_DETAIL = "panel_role_detail";
inline constexpr const char* ROLE_TABS = "panel_roles";
inline constexpr const char* SKILLS = "panel_skills";
inline constexpr const char* SKILL_DESC = "txt_skill_desc";
inline constexpr int SKILL_BUTTONS = 5;

// A role tab of the role detail panel.
class RoleTab : public engine::Component {
public:
    int playerId = 0;
};

ResUI* BuildResourceBar(engine::SceneObject* parent, engine::Vec2 pos);
// With a tab for every role of 角色表 that can fight.
RoleDetailUI* BuildRoleDetail(engine::SceneObject* parent, engine::Vec2 pos);

}  // namespace WeeklyScreen
