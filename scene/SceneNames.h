#pragma once
// Names of the scene's shared objects: the roots, cameras and canvases that
// the context's references point at, and the screens built here. Game code
// finds them through GameContext or by these names.
namespace SceneNames {

// The scene context's object (GameContext, SetTargetFrameRate).
inline constexpr const char* CONTEXT = "GameContext";

// Cameras. The low camera maps screen points into interface rectangles; the
// canvas camera is the interface's; the graph camera receives "模糊" and
// "取消模糊".
inline constexpr const char* LOW_CAMERA = "lowCamera";
inline constexpr const char* CANVAS_CAMERA = "canvasCamera";
inline constexpr const char* GRAPH_CAMERA = "graphCamera";

// Canvases, bottom to top: the small one (screens and the board panel), the
// large one (message box with the confirm panels, skill info, battle effects),
// and the message canvas (loading overlay) with the full-screen tap blocker.
inline constexpr const char* CANVAS_SMALL = "canvas_small";
inline constexpr const char* CANVAS_BIG = "canvas_big";
inline constexpr const char* CANVAS_MSG = "canvas_msg";
inline constexpr const char* BLOCK_CLICK = "blockClick";

inline constexpr int SMALL_ORDER = 0;
inline constexpr int BIG_ORDER = 10;
inline constexpr int MSG_ORDER = 20;

// Screens on the small canvas.
inline constexpr const char* LOGO_SCREEN = "logo";
inline constexpr const char* LOGIN_BUTTON = "btn_login";
inline constexpr const char* MAIN_SCREEN = "main";
inline constexpr const char* COMMUNITY_BUTTON = "btn_community";
inline constexpr const char* QUIT_BUTTON = "btn_quit";
inline constexpr const char* COMMUNITY_NOTICE = "communityNotice";
inline constexpr const char* CHEAT_FIELD = "ipt_cheat";
inline constexpr const char* TALENTS_BUTTON = "btn_talents";
inline constexpr const char* TALENT_SCREEN = "talent";
// The battle: the controller's object (always active) and the screen under it
// (hidden until a battle shows it).
inline constexpr const char* BATTLE_SCREEN = "battle";
inline constexpr const char* BATTLE_VIEW = "screen";

}  // namespace SceneNames
