#pragma once
// Names of the scene objects the battle code finds by name rather than by a
// reference of the preset. The scene builds them under these names.
namespace BattleSceneNames {

// The info panel of the message canvas (buff icons, card kinds), under the big
// canvas: its page holds the picture, the title and the body.
inline constexpr const char* INFO_PANEL = "msg_box/panel_info";
inline constexpr const char* INFO_PAGE = "msg_box/panel_info/page_2";
inline constexpr const char* INFO_IMAGE = "txt_name/img_buff";  // under the page
inline constexpr const char* INFO_TITLE = "txt_name";
inline constexpr const char* INFO_BODY = "txt_info";

// The confirm dialog whose card counts the quit shows, under the big canvas.
inline constexpr const char* CONFIRM_PANEL = "msg_box/panel_custom";

// Music sources: the battle's and the main one.
inline constexpr const char* BATTLE_MUSIC = "BattleMusicSystem";
inline constexpr const char* MAIN_MUSIC = "MusicSystem";

// Custom events the battle raises for the graphs.
inline constexpr const char* EVT_GAMEOVER = "gameover";
inline constexpr const char* EVT_END = "end";
inline constexpr const char* EVT_BATTLE_BGM = "battle_bgm";
inline constexpr const char* EVT_BLUR = "模糊";
inline constexpr const char* EVT_CURTAIN = "skill001";

}  // namespace BattleSceneNames
