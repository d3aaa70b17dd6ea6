#pragma once
// The practice map: one level point per row of the level table that has a
// level configuration for the current difficulty, shown up to one above the
// highest level passed; one point picked at a time, whose name, text, record
// and card counts fill the side panel, and the map's content centred on it;
// a role chosen from the shared role list enters the picked level.
//
// The battle refreshes the screen at the end of a practice battle through
// Reset(lastId, true), after it has recorded the result.
#include <map>
#include <string>
#include <vector>

#include "battle/seams/IPracticeMapUI.h"
#include "foundation/levels/LvConfig.h"
#include "foundation/notices/ConfirmUI.h"
#include "foundation/types/Types.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/UiRect.h"
#include "platform/engine/ui/Text.h"
#include "screens/practice/PracticeEntranceUI.h"

class SelectPieceRoleUI;

class PracticeMapUI : public IPracticeMapUI {
public:
    static inline const std::string LEVELS = "关卡表";
    static inline const std::string DIFFICULTIES = "关卡难度表";
    static inline const std::string ROLES = "角色表";
    static inline const std::string CONFIG_FIELD = "关卡配置";
    static inline const std::string DIFFICULTY_PREFIX = "difficult_";
    static constexpr float CENTRE_SECONDS = 0.5f;
    static constexpr float PICKED_SCALE = 1.1f;

    // Set in the scene.
    engine::TemplateRef entranceGo;
    engine::ObjectRef entranceParent;
    engine::Handle<engine::UiRect> centerTsf;
    engine::Handle<engine::Text> practiceName;
    engine::Handle<engine::Text> desc;
    engine::Handle<engine::Text> backBtnText;
    engine::Handle<engine::Text> recordText;
    engine::Handle<engine::Text> progressText;
    std::map<CardType, CardCal> sprites;
    engine::Handle<SelectPieceRoleUI> selectUI;

    // The picked point, or none.
    engine::Handle<PracticeEntranceUI> curEntrance;

    // Raised after a pick has filled the side panel (for captions).
    engine::Event<> onPicked;

    void RefreshPoint();
    void RefreshBtnText();
    void Reset(int focusId, bool force) override;
    void OnPick(PracticeEntranceUI* entrance, bool jump, bool force);

    void CalMonsNum(const std::vector<Config::LvConfig::MonsterCardConfig>& monsters);
    void CalTrapNum(const std::vector<Config::LvConfig::MonsterCardConfig>& monsters);
    void CalItemNum(CardType type, const std::vector<Config::LvConfig::ItemCardConfig>& items);
    void SetItemNum(CardType type, int num);

    // The enter button: opens the role list for the picked level.
    void EnterPractice();

    // The point of a level, or null (a point being destroyed counts as gone).
    PracticeEntranceUI* Point(int levelId) const;
    // The level configuration of a level at a difficulty; null without one.
    static Config::LvConfig* LevelConfig(int levelId, int difficulty);
    // The record line of a level in the current difficulty.
    static std::string RecordLine(int levelId);
    // A progress fraction as the record line shows it: times 100 in single
    // precision, then rounded to one decimal, midpoints to even.
    static double ProgressPercent(float record);

protected:
    void OnStart() override;

private:
    static constexpr const char* ENTRANCE_IMG_PATH = "Images/Heroes/Chess/dungeons_point_{0}.png";

    void OnRoleChosen(int roleId);

    // The difficulty the side panel was last filled for.
    int _shownDifficulty = 0;
};
