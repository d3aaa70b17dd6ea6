#pragma once
// The challenge screen on the small canvas (ChallengeUI), hidden until it is
// entered from the main screen: the role block, the climb's progress, the
// records and the box debris, the buttons to choose the hero, climb, abandon
// the climb and open the rune stones; beside it the rune-stone collection
// (ChallengeRunesUI, hidden until opened) with its fourteen cells; and the
// rune-stone dialog's body on the message box's "panel_iteminfo" (RuneUpUI).
// The challenge flow (scene/flows/challenge) leads to and from it.
namespace ChallengeScreen {

inline constexpr const char* SCREEN = "challenge";
inline constexpr const char* ENTER_BUTTON = "btn_challenge";  // on the main screen

// Paths below the screen.
inline constexpr const char* ROLE_BUTTON = "panel_role/btn_role";
inline constexpr const char* FIGHT_BUTTON = "panel_ladder/btn_fight";
inline constexpr const char* CLEAR_BUTTON = "panel_ladder/btn_clear";
inline constexpr const char* RUNES_BUTTON = "btn_runes";
inline constexpr const char* BACK_BUTTON = "btn_back";
inline constexpr const char* RUNES = "panel_runes";
inline constexpr const char* RUNE_LIST = "panel_runes/list";
inline constexpr const char* OPEN_BOX_BUTTON = "panel_runes/btn_open_box";
inline constexpr const char* RUNES_CLOSE = "panel_runes/btn_close";

inline constexpr const char* CELL_TEMPLATE = "Prefabs/obj_rune_item";

// The dialog, under the message box, and its buttons.
inline constexpr const char* DIALOG = "panel_iteminfo";
inline constexpr const char* UP_BUTTON = "btn_up";
inline constexpr const char* SWITCH_BUTTON = "btn_switch";
inline constexpr const char* CLOSE_BUTTON = "btn_close";

}  // namespace ChallengeScreen
