#pragma once
// The talent screen on the small canvas (TalentDrawUI): a tab per role that has
// a constellation, the sky with its lines, stars and light effects, the
// confirm and cancel buttons of a drawing, the tapped talent's description and
// the way back. Its templates are the star, the line segment and the two light
// effects. The talent flow (scene/flows/talent) opens, fills and leaves it.
#include "platform/engine/SceneObject.h"

namespace TalentScreen {

// Paths below the screen.
inline constexpr const char* TITLE = "txt_title";
inline constexpr const char* PATH_CAPTION = "txt_path";
inline constexpr const char* ROLES = "roles";
inline constexpr const char* BACK_BUTTON = "btn_back";
inline constexpr const char* SKY = "sky";
inline constexpr const char* BUTTONS = "panel_btns";
inline constexpr const char* CONFIRM_BUTTON = "panel_btns/btn_confirm";
inline constexpr const char* CANCEL_BUTTON = "panel_btns/btn_cancel";
inline constexpr const char* DESC = "panel_desc";
inline constexpr const char* DESC_BODY = "panel_desc_body";
inline constexpr const char* DESC_CLOSE = "panel_desc/btn_close";

inline constexpr const char* STAR_TEMPLATE = "Prefabs/obj_star";
inline constexpr const char* LINE_TEMPLATE = "Prefabs/obj_star_line";
inline constexpr const char* LIGHT_TEMPLATE = "Prefabs/obj_talent_light";
inline constexpr const char* TOP_LIGHT_TEMPLATE = "Prefabs/obj_talent_light_good";
inline constexpr float LIGHT_LIFE = 1.2f;

}  // namespace TalentScreen

// One role tab of the talent screen: the role whose constellation it shows.
class TalentRoleTab : public engine::Component {
public:
    int playerId = 0;
};
