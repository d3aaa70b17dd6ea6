#pragma once
// The role list of all three modes: placing a role on a dungeon entrance,
// choosing the role of a practice battle and of the challenge ladder. It
// always lists the roles 0 to 8 in id order; only roles 0 and 1 can ever be
// picked, and each mode marks some of those as used too. A pick closes the
// list and hands the role id to the mode's callback; the close button leaves
// without a pick.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

class Piece;

// One row of the list.
class SelectPieceRoleName : public engine::Component {
public:
    static inline const std::string SP_PATH = "Images/Heroes/Common/{0}{1}.png";
    static inline const std::string USED_WORDS = "     已选择";
    static constexpr engine::Rgba USED_COLOUR{110 / 255.0f, 106 / 255.0f, 97 / 255.0f, 1};
    static constexpr engine::Rgba FREE_COLOUR{215 / 255.0f, 207 / 255.0f, 186 / 255.0f, 1};

    engine::Handle<engine::Image> head;
    engine::Handle<engine::Text> roleName;
    engine::Handle<engine::Text> lv;
    engine::Handle<engine::Text> jumpTimesText;
    engine::Handle<engine::Button> button;
    engine::Event<int> onPick;
    int id = 0;

    void SetId(int roleId, bool used);
    void OnPick();
};

class SelectPieceRoleUI : public engine::Component {
public:
    enum class Mode { Dungeon, Practice, Challenge };

    // Rows: the roles 0 .. ROLE_COUNT - 1; only the first PICKABLE_ROLES can be picked.
    static constexpr int ROLE_COUNT = 9;
    static constexpr int PICKABLE_ROLES = 2;
    static inline const std::string TITLE = "panel_title";
    static constexpr float BLUR = 0.1f;

    engine::ObjectRef graphGo;
    engine::TemplateRef cellObjct;
    engine::ObjectRef scrollRect;
    engine::Handle<engine::ScrollRect> scroll;
    engine::ObjectRef dtAnimGo;
    // Dungeon: (entrance index, role id, the role piece the pick replaces or null).
    std::function<void(int, int, Piece*)> createRole;
    engine::Event<int> practiceSelectPlayer;
    engine::Event<int> challengeSelectPlayer;

    // `ids`: the roles already on the board; `replacePiece`: the role piece a
    // pick replaces (null for an empty entrance).
    void EnterSelect(int entranceIdx, const std::vector<int>& ids, Piece* replacePiece);
    void EnterSelectPracticePlayer();
    void EnterChallengePlayer();
    // Leaves the list without a pick.
    void Close();

    Mode mode() const { return _mode; }
    // Whether role `roleId` is shown used in the mode (for the dungeon, with `ids` placed).
    static bool IsUsed(Mode mode, int roleId, const std::vector<int>& ids = {});

private:
    void Open(Mode mode, const std::vector<int>& ids);
    void OnPick(int roleId);
    // Hides the list and lets taps through again.
    void Hide();

    Mode _mode = Mode::Dungeon;
    int _entranceIdx = -1;
    engine::Handle<Piece> _replacePiece;
};
