#pragma once
// The names of the dungeon board's scene objects and templates: the screen on
// the small canvas, its map view and panels, the role list on the large
// canvas, and the templates the board makes its pieces, cells and effects from.
namespace DungeonScene {

inline constexpr const char* SCREEN = "dungeon";
inline constexpr const char* MAP_VIEW = "panel_map";
inline constexpr const char* VIEWPORT = "viewport";
inline constexpr const char* CONTENT = "content";
inline constexpr const char* CELLS = "map_cells";
inline constexpr const char* PIECES = "map_pieces";
inline constexpr const char* TOP = "panel_top";
inline constexpr const char* TITLE = "txt_map_name";
inline constexpr const char* BACK_BUTTON = "btn_back";
inline constexpr const char* PLAN = "panel_plan";
inline constexpr const char* ROLES = "panel_roles";
inline constexpr const char* CONFIRM_ROLES = "btn_confirm_roles";
inline constexpr const char* TOOLS = "panel_tools";
inline constexpr const char* NO_ROLE = "txt_no_role";
inline constexpr const char* DETAIL = "panel_detail";
inline constexpr const char* SHOP = "panel_shop";
inline constexpr const char* MAGIC = "panel_magic";
inline constexpr const char* BLACK = "img_black";
inline constexpr const char* ENTER_RECEIVER = "graph_enter";

// On the large canvas: the role list of the board, the practice map and the challenge.
inline constexpr const char* ROLE_LIST = "panel_select_role";

// The main screen's way in.
inline constexpr const char* ENTER_BUTTON = "btn_dungeon";

inline constexpr const char* CHESS = "Prefabs/obj_chess";
inline constexpr const char* POINT = "Prefabs/obj_point";
inline constexpr const char* TILE = "Prefabs/obj_maps";
inline constexpr const char* HEAD = "Prefabs/obj_head";
inline constexpr const char* ARROW = "Prefabs/obj_target_arrow";
inline constexpr const char* TARGET = "Prefabs/obj_target_pos";
inline constexpr const char* NEW_ROLE = "Prefabs/obj_new_role";
inline constexpr const char* TIP = "Prefabs/obj_tip";
inline constexpr const char* GOODS = "Prefabs/obj_goods";
inline constexpr const char* ROLE_ROW = "Prefabs/obj_role_row";

}  // namespace DungeonScene
