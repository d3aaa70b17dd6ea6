/*
 * Shows the list of roles for three flows, a dungeon entrance, practice and challenge, and hands
 * the picked id to the receiver of that flow. The Enter methods store what their flow needs and
 * call Open, which rebuilds the rows. A row reports its id through onPick, and OnPick hides the
 * panel and branches on `_mode`. `_mode`, `_entranceIdx` and `_replacePiece` carry the context
 * from opening to pick, so the panel holds one selection at a time.
 */
#include "dungeon/roles/SelectPieceRoleUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "dungeon/pieces/Piece.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/context/GameContext.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/input/ScreenBlocker.h"
#include "platform/tween/TweenAnim.h"
#include "platform/vscript/GraphEvents.h"

namespace {
constexpr const char* ROLES = "角色表";

bool CanFight(int roleId) { return ConfigRead::Get<bool>(ROLES, roleId, "可战斗"); }
}  // namespace

void SelectPieceRoleName::SetId(int roleId, bool used) {
    id = roleId;
    // The picture name ends in 0 for a used role and 1 for a free one, so each role needs both
    // pictures.
    if (engine::Image* h = head.Get())
        h->sprite = AssetsMgr::loadAsset<engine::Sprite>(
            fmt::format(fmt::runtime(SP_PATH), ConfigRead::Get<std::string>(ROLES, roleId, "选择头像"), used ? 0 : 1));
    const engine::Rgba colour = used ? USED_COLOUR : FREE_COLOUR;
    if (engine::Text* t = roleName.Get()) {
        t->text = ConfigRead::Get<std::string>(ROLES, roleId, "name");
        t->color = colour;
    }
    if (engine::Text* t = jumpTimesText.Get()) t->text = std::to_string(ConfigRead::Get<int32_t>(ROLES, roleId, "体力"));
    if (engine::Text* t = lv.Get()) {
        // The placeholder takes USED_WORDS for a used role and nothing for a free one, which
        // leaves just "1级".
        t->text = fmt::format("1级{0}", used ? USED_WORDS : std::string());
        t->color = colour;
    }
    // A used role stays visible in the list, but its button no longer reacts.
    if (engine::Button* b = button.Get()) b->interactable = !used;
}

void SelectPieceRoleName::OnPick() { onPick.Invoke(id); }

bool SelectPieceRoleUI::IsUsed(Mode mode, int roleId, const std::vector<int>& ids) {
    // Ids outside the pickable range count as used in every mode, so a row at or past
    // PICKABLE_ROLES can be seen but not chosen.
    if (roleId < 0 || roleId >= PICKABLE_ROLES) return true;
    switch (mode) {
        // Only the given ids block a role here; whether it can fight is not asked, unlike in the
        // two other modes.
        case Mode::Dungeon: return std::find(ids.begin(), ids.end(), roleId) != ids.end();
        case Mode::Practice: return !CanFight(roleId);
        case Mode::Challenge: {
            const auto& stash = LocalData::stash;
            // Without a stored challenge this is -1, which matches no role, since negative ids
            // have already returned above.
            const int stored = stash && stash->challengeData ? stash->challengeData->playerId : -1;
            return roleId == stored || !CanFight(roleId);
        }
    }
    return true;
}

void SelectPieceRoleUI::EnterSelect(int entranceIdx, const std::vector<int>& ids, Piece* replacePiece) {
    _entranceIdx = entranceIdx;
    // May be null when no piece is replaced; it is handed to createRole with the pick.
    _replacePiece = replacePiece;
    Open(Mode::Dungeon, ids);
}

void SelectPieceRoleUI::EnterSelectPracticePlayer() {
    // Drops a piece left from an earlier dungeon selection, as this flow replaces none.
    _replacePiece = nullptr;
    Open(Mode::Practice, {});
    // Set after Open, once the new rows are in place. The dungeon flow leaves the scroll position
    // alone.
    if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1);
}

void SelectPieceRoleUI::EnterChallengePlayer() {
    _replacePiece = nullptr;
    Open(Mode::Challenge, {});
    if (engine::ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1);
}

void SelectPieceRoleUI::Open(Mode mode, const std::vector<int>& ids) {
    _mode = mode;
    Owner()->SetActive(true);
    if (engine::SceneObject* g = graphGo.Get()) vscript::GraphEvents::Raise(g, "模糊", {BLUR});
    if (engine::SceneObject* a = dtAnimGo.Get()) engine::TweenAnim::Restart(a, "in");
    engine::SceneObject* list = scrollRect.Get();
    if (!list) {
        engine::Log::Error("SelectPieceRoleUI: no list to fill");
        return;
    }
    // The title is a child of the same list and must survive; the other children are rows of the
    // last opening.
    for (engine::SceneObject* child : list->Children())
        if (child->Name() != TITLE) engine::Scene::Destroy(child);
    // The row callbacks hold a handle, so a pick that comes after this panel is gone does nothing.
    engine::Handle<SelectPieceRoleUI> self(this);
    for (int roleId = 0; roleId < ROLE_COUNT; ++roleId) {
        engine::SceneObject* row = cellObjct.Instantiate(list);
        auto* name = row ? row->GetComponent<SelectPieceRoleName>() : nullptr;
        if (!name) {
            engine::Log::Error("SelectPieceRoleUI: no row template '" + cellObjct.path + "'");
            if (row) engine::Scene::Destroy(row);
            // Gives up at the first failure, since the remaining rows would come from the same
            // template.
            return;
        }
        // Each opening works out the used state afresh, so a role placed or stored since the last
        // one is blocked now.
        name->SetId(roleId, IsUsed(mode, roleId, ids));
        name->onPick.Add([self](int picked) {
            if (SelectPieceRoleUI* me = self.Get()) me->OnPick(picked);
        });
    }
}

void SelectPieceRoleUI::Hide() {
    Owner()->SetActive(false);
    // Hiding also stops the shared screen blocker from catching taps; otherwise it could keep
    // covering what lies under the closed panel.
    if (GameContext* gc = GameContext::inst)
        if (engine::SceneObject* b = gc->blockClick.Get())
            if (auto* blocker = b->GetComponent<engine::ScreenBlocker>()) blocker->raycastTarget = false;
}

void SelectPieceRoleUI::OnPick(int roleId) {
    // Hidden before the receiver is called, so its code runs with the panel already closed.
    Hide();
    switch (_mode) {
        case Mode::Dungeon:
            if (engine::SceneObject* g = graphGo.Get()) vscript::GraphEvents::Raise(g, "取消模糊", {BLUR});
            // The handle gives null if the piece to replace has been destroyed while the list was
            // open.
            if (createRole) createRole(_entranceIdx, roleId, _replacePiece.Get());
            break;
        case Mode::Practice: practiceSelectPlayer.Invoke(roleId); break;
        case Mode::Challenge:
            if (engine::SceneObject* g = graphGo.Get()) vscript::GraphEvents::Raise(g, "取消模糊", {BLUR});
            challengeSelectPlayer.Invoke(roleId);
            break;
    }
    _replacePiece = nullptr;
}

// Leaves without a choice: no receiver is called, and the stored piece is dropped so that it
// cannot reach a later pick.
void SelectPieceRoleUI::Close() {
    Hide();
    // As a pick would: the practice flow ends its own blur.
    if (_mode != Mode::Practice)
        if (engine::SceneObject* g = graphGo.Get()) vscript::GraphEvents::Raise(g, "取消模糊", {BLUR});
    _replacePiece = nullptr;
}
