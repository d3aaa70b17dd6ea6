#pragma once
// The parts of the game scene. Each is built by one function defined beside
// what it builds; SceneParts.cpp lists them in the order they build, and that
// list is the only place a part is added.
#include <span>
#include <string_view>

namespace SceneParts {

struct Part {
    std::string_view name;
    void (*build)();
};

// Every part, in build order.
std::span<const Part> All();

// startup/StartupPart.cpp
void OpenContent();
void DefaultSettings();
// roots/RootsPart.cpp
void BuildCameras();
void BuildCanvases();
void EnsureLargeCanvas();
// templates/LoadingTemplate.cpp
void RegisterLoadingTemplate();
// battle/BattleTemplates.cpp
void RegisterBattleTemplates();
// dungeon/BoardTemplates.cpp
void RegisterDungeonTemplates();
// context/ContextPart.cpp
void BuildContext();
// audio/AudioPart.cpp
void BuildAudio();
// notices/MessageCanvas.cpp
void BuildMessageCanvas();
// battle/BattlePanels.cpp
void BuildBattlePanels();
// dungeon/RoleListPanel.cpp
void BuildRoleList();
// screens/
void BuildLogoScreen();
void BuildMainScreen();
void BuildBattleScreen();  // battle/BattleScreen.cpp
void PlaceBattleDebug();   // battle/BattleDebugPart.cpp
void BuildTalentScreen();
void BuildCardBagScreen();
void BuildDungeonScreen();  // dungeon/DungeonScreen.cpp
void BuildChallengeScreen();
void BuildPracticeScreen();
void BuildWeeklyScreen();
// flows/
void InstallLoginFlow();
void InstallTableUnits();
void InstallTalentFlow();
void InstallCardBagFlow();
void InstallBattleFlow();  // flows/battle/BattleFlow.cpp
void InstallDungeonFlow();
void InstallChallengeFlow();  // flows/challenge/ChallengeFlow.cpp
void InstallPracticeFlow();  // flows/practice/PracticeFlow.cpp
void InstallWeeklyFlow();  // flows/weekly/WeeklyFlow.cpp
void InstallBattleResultFlow();  // flows/battle/BattleResultFlow.cpp
void InstallSkillFlow();  // flows/battle/SkillFlow.cpp

}  // namespace SceneParts
