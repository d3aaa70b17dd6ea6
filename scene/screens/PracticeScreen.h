#pragma once
// The practice map on the small canvas (PracticeMapUI): the map with its level
// points (template "Prefabs/obj_practice_point"), the side panel of the picked
// level (name, text, record, card counts, the enter and difficulty buttons),
// the back button captioned with the difficulty, and the difficulty selector
// (MapTypeSelectUI) over it. The practice flow (scene/flows/practice) opens
// and leaves it.
#include <string>

namespace PracticeScreen {

inline constexpr const char* SCREEN = "practice";
// On the main screen.
inline constexpr const char* ENTER_BUTTON = "btn_practice";

// Paths below the screen.
inline constexpr const char* TITLE = "txt_title";
inline constexpr const char* PROGRESS = "txt_progress";
inline constexpr const char* BACK_BUTTON = "btn_back";
inline constexpr const char* MAP = "panel_map";
inline constexpr const char* CONTENT = "panel_map/content";
inline constexpr const char* POINTS = "panel_map/content/points";
inline constexpr const char* LEVEL = "panel_level";
inline constexpr const char* NAME = "panel_level/txt_name";
inline constexpr const char* DESC = "panel_level/txt_desc";
inline constexpr const char* RECORD = "panel_level/txt_record";
inline constexpr const char* COUNTS = "panel_level/panel_cards";
inline constexpr const char* ENTER = "panel_level/btn_enter";
inline constexpr const char* DIFFICULTY_BUTTON = "panel_level/btn_difficulty";
inline constexpr const char* SELECTOR = "panel_difficulty";
inline constexpr const char* SELECTOR_EASIER = "panel_difficulty/box/btn_easier";
inline constexpr const char* SELECTOR_HARDER = "panel_difficulty/box/btn_harder";
inline constexpr const char* SELECTOR_CHOOSE = "panel_difficulty/box/btn_choose";
inline constexpr const char* SELECTOR_CLOSE = "panel_difficulty/box/btn_close";

inline constexpr const char* POINT_TEMPLATE = "Prefabs/obj_practice_point";

// A count badge of the side panel, by the word for its card kind.
std::string BadgePath(const std::string& kind);

}  // namespace PracticeScreen
