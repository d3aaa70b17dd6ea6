#pragma once
// The challenge screen: the ladder's one role, the difficulty and layer of a
// climb in progress, the records, the box debris against a rune box's price,
// and the ways to start or resume the climb and to throw it away. The ladder's
// state is the stash's ChallengeData; every refresh reads it anew.
#include <memory>
#include <string>

#include "battle/seams/IChallengeUI.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/vscript/GraphEvents.h"

class ChallengeUI : public IChallengeUI {
public:
    static constexpr const char* SP_PATH = "Images/Heroes/Common/{0}1.png";
    // Raised on flowMachine when a climb in progress is resumed: its graph
    // starts the prepared battle without a confirm.
    static constexpr const char* EVT_ENTER = "进入战斗";

    // Text-table rows.
    static constexpr int TEXT_FIGHTING_AS = 11;
    static constexpr int TEXT_CLIMB = 14;
    static constexpr int TEXT_CLIMB_RULE = 15;
    static constexpr int TEXT_CHANGE_TITLE = 54;
    static constexpr int TEXT_LOSE_BODY = 55;
    static constexpr int TEXT_RECORDS = 62;
    static constexpr int TEXT_CLEAR_TITLE = 63;
    static constexpr int TEXT_HALLOW = 74;
    static constexpr int TEXT_NO_HALLOW = 75;
    static constexpr int TEXT_IDLE = 76;

    // Set in the scene.
    engine::Handle<engine::Image> head;
    engine::Handle<engine::Text> roleName;
    engine::Handle<engine::Text> lv;
    engine::ObjectRef emptyDesc;
    engine::Handle<engine::Text> progress;
    engine::Handle<engine::Text> records;
    std::shared_ptr<engine::Sprite> emptyRoleHead;
    engine::Handle<SelectPieceRoleUI> selectUI;
    engine::Handle<engine::Text> boxNum;
    engine::Handle<vscript::GraphMachine> flowMachine;

    void Reset() override;
    void ResetBoxNum();
    void InitBattle();
    void ShowSelectRoleUI();
    void ClearStash();
    void OnPlayerSet(int id);
    void ResetPlayerInfo(int playerId);
    // The role list's pick in challenge mode.
    void OnSelectPlayer(int id);

    // "difficult_" and the difficulty: the 挑战难度表 row of a difficulty.
    static std::string DifficultyId(int difficulty);

protected:
    void OnEnable() override { Reset(); }
    void OnStart() override;
};
