#include "scene/SceneParts.h"

namespace SceneParts {
namespace {

// The build order: roots and canvases, the scene context and its services,
// shared panels and dialogs, screens, then the flows that wire what the
// screens made. A new part gets one line here, where it must build.
constexpr Part PARTS[] = {
    {"startup/content", &OpenContent},
    {"startup/settings", &DefaultSettings},
    {"roots/cameras", &BuildCameras},
    {"templates/obj_creating", &RegisterLoadingTemplate},
    {"templates/battle", &RegisterBattleTemplates},
    {"templates/dungeon", &RegisterDungeonTemplates},
    {"roots/canvases", &BuildCanvases},
    {"context", &BuildContext},
    {"audio", &BuildAudio},
    {"message canvas", &BuildMessageCanvas},
    {"battle panels", &BuildBattlePanels},
    {"role list", &BuildRoleList},
    {"roots/large canvas", &EnsureLargeCanvas},
    {"screens/logo", &BuildLogoScreen},
    {"screens/main", &BuildMainScreen},
    {"screens/battle", &BuildBattleScreen},
    {"screens/battle debug", &PlaceBattleDebug},
    {"screens/talent", &BuildTalentScreen},
    {"screens/dungeon", &BuildDungeonScreen},
    {"screens/challenge", &BuildChallengeScreen},
    {"screens/practice", &BuildPracticeScreen},
    {"screens/weekly", &BuildWeeklyScreen},
    {"screens/card bag", &BuildCardBagScreen},
    {"flows/login", &InstallLoginFlow},
    {"flows/table units", &InstallTableUnits},
    {"flows/talent", &InstallTalentFlow},
    {"flows/battle", &InstallBattleFlow},
    {"flows/dungeon", &InstallDungeonFlow},
    {"flows/challenge", &InstallChallengeFlow},
    {"flows/practice", &InstallPracticeFlow},
    {"flows/weekly", &InstallWeeklyFlow},
    {"flows/card bag", &InstallCardBagFlow},
    {"flows/battle result", &InstallBattleResultFlow},
    {"flows/battle skills", &InstallSkillFlow},
};

}  // namespace

std::span<const Part> All() { return PARTS; }

}  // namespace SceneParts
