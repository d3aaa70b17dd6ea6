/*
 * Shows the stash's challenge ladder and changes it: picking a role, throwing the climb away, and
 * starting or resuming it. The screen keeps no copy of the ladder, so a change goes to the stash
 * first and the texts are then refilled from it. Abandoning a climb replaces the whole
 * ChallengeData object, so a pointer from Ladder() is good only until the next replacement.
 * InitBattle goes on only once a role is picked, and OnPlayerSet builds the saved fighter for that
 * role.
 */
#include "screens/challenge/ChallengeUI.h"

#include <fmt/format.h>

#include "battle/entry/BattleCons.h"
#include "battle/entry/BattleEnter.h"
#include "battle/player/Player.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/context/GameContext.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"

namespace {

constexpr const char* ROLES = "角色表";
constexpr const char* DIFFICULTIES = "挑战难度表";

ChallengeData* Ladder() {
    StashSave* stash = LocalData::stash.get();
    return stash ? stash->challengeData.get() : nullptr;
}

void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (engine::Text* label = t.Get()) label->text = text;
}

void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// A fresh ladder in the stash (its records stay).
void FreshLadder() { LocalData::stash->challengeData = std::make_shared<ChallengeData>(); }

}  // namespace

std::string ChallengeUI::DifficultyId(int difficulty) { return "difficult_" + std::to_string(difficulty); }

void ChallengeUI::OnStart() {
    SelectPieceRoleUI* list = selectUI.Get();
    if (!list) return;
    // The list calls back later, so the callback holds a handle and does nothing once this screen
    // is gone.
    engine::Handle<ChallengeUI> self(this);
    list->challengeSelectPlayer.Add([self](int id) {
        if (ChallengeUI* me = self.Get()) me->OnSelectPlayer(id);
    });
}

void ChallengeUI::Reset() {
    if (!LocalData::stash) return;
    ResetBoxNum();
    const StashSave& stash = *LocalData::stash;
    SetText(records, G::Content(TEXT_RECORDS, stash.peak->challengeLayer, stash.peak->challengeTimes));
    const ChallengeData& cd = *stash.challengeData;
    const std::string id = DifficultyId(cd.difficulty);
    if (engine::Text* t = progress.Get()) {
        if (cd.entered) {
            // Layer 3 of 10 reads as 3/10 after the difficulty's name; with a layer count of 0 it
            // reads as just 3.
            const int layers = ConfigRead::Get<int32_t>(DIFFICULTIES, id, "层数");
            t->text = ConfigRead::Get<std::string>(DIFFICULTIES, id, "name") + " " + std::to_string(cd.layer) +
                      (layers > 0 ? "/" + std::to_string(layers) : "");
        } else {
            t->text = G::Content(TEXT_IDLE);
        }
        // The colour follows the difficulty even when no climb is in progress.
        t->color = ConfigRead::Get<engine::Rgba>(DIFFICULTIES, id, "RGB");
    }
    ResetPlayerInfo(cd.playerId);
}

void ChallengeUI::ResetBoxNum() {
    if (!LocalData::stash) return;
    SetText(boxNum, fmt::format("{0}/{1}", LocalData::stash->money->boxDebris, BattleCons::BoxCostDebris));
}

void ChallengeUI::ResetPlayerInfo(int playerId) {
    // -1 means no role is picked: the hint is shown in place of name and level, and the return
    // below skips the table reads for them.
    const bool none = playerId == -1;
    SetShown(emptyDesc.Get(), none);
    if (engine::Text* t = roleName.Get()) SetShown(t->Owner(), !none);
    if (engine::Text* t = lv.Get()) SetShown(t->Owner(), !none);
    if (engine::Image* h = head.Get())
        h->sprite = none ? emptyRoleHead
                         : AssetsMgr::loadAsset<engine::Sprite>(fmt::format(
                               fmt::runtime(SP_PATH), ConfigRead::Get<std::string>(ROLES, playerId, "选择头像")));
    if (none) return;
    SetText(roleName, ConfigRead::Get<std::string>(ROLES, playerId, "name"));
    const int h = GameContext::GetHallowLv(playerId);
    SetText(lv, h != 0 ? G::Content(TEXT_HALLOW, h) : G::Content(TEXT_NO_HALLOW));
}

void ChallengeUI::ShowSelectRoleUI() {
    if (SelectPieceRoleUI* list = selectUI.Get()) list->EnterChallengePlayer();
}

void ChallengeUI::OnSelectPlayer(int id) {
    const ChallengeData* cd = Ladder();
    engine::Handle<ChallengeUI> self(this);
    // Only a climb in progress needs a question. Otherwise the role is switched within the present
    // ladder, and OnPlayerSet leaves its difficulty and layer as they are.
    if (cd && cd->entered) {
        // The abandoned climb adds nothing to the records.
        MsgBox::ShowNorConfirm(G::Content(TEXT_CHANGE_TITLE), G::Content(TEXT_LOSE_BODY), [self, id] {
            // The answer comes later, so the stash is tested again before the ladder in it is
            // replaced.
            if (!LocalData::stash) return;
            FreshLadder();
            MsgBox::Show("TZScene_1");
            if (ChallengeUI* me = self.Get()) me->OnPlayerSet(id);
        });
        return;
    }
    MsgBox::Show("TZScene_10", ConfigRead::Get<std::string>(ROLES, id, "name"));
    OnPlayerSet(id);
}

void ChallengeUI::OnPlayerSet(int id) {
    ChallengeData* cd = Ladder();
    if (!cd) return;
    cd->playerId = id;
    const ConfigRead::Row role = ConfigRead::GetEntity(ROLES, id);
    const int hp = role ? role->Get<int32_t>("生命") : 0;
    const int atk = role ? role->Get<int32_t>("攻击") : 0;
    const int def = role ? role->Get<int32_t>("护甲") : 0;
    // The saved fighter is the plain record; the battle makes its own Player of it.
    const Player fresh(id, hp, atk, def);
    // Copies only the PlayerRecord part of the Player. It has to be in place before the runes run,
    // and the save comes after them so that their bonuses are stored with it.
    cd->battle->player = std::make_shared<PlayerRecord>(static_cast<const PlayerRecord&>(fresh));
    // The switched-on stones put their lasting bonuses on the new fighter.
    for (const auto& rune : LocalData::stash->runes)
        if (rune) rune->OnInit();
    LocalData::SaveStash();
    ResetPlayerInfo(id);
}

void ChallengeUI::ClearStash() {
    engine::Handle<ChallengeUI> self(this);
    MsgBox::ShowNorConfirm(G::Content(TEXT_CLEAR_TITLE), G::Content(TEXT_LOSE_BODY), [self] {
        if (!LocalData::stash) return;
        FreshLadder();
        // Saved at once: unsaved, the cleared climb would come back at the next start.
        LocalData::SaveStash();
        MsgBox::Show("TZScene_1");
        // The ladder is cleared and saved even if the screen has closed meanwhile; only the
        // refresh needs the screen.
        if (ChallengeUI* me = self.Get()) me->Reset();
    });
}

void ChallengeUI::InitBattle() {
    const ChallengeData* cd = Ladder();
    if (!cd) return;
    if (cd->playerId == -1) {
        MsgBox::Show("DungeonsScene_5");
        return;
    }
    // Copied out before Init, which may replace the ladder and leave cd pointing at a destroyed
    // object.
    const int playerId = cd->playerId;
    BattleEnter::Init(BattleType::Challenge, nullptr, std::nullopt, playerId, -1, -1, -1);
    // The set-up may have replaced or saved the ladder: read it again.
    cd = Ladder();
    // A climb already entered goes straight to its battle through the flow graph; a new one is put
    // to the player first, with its difficulty, layer and role named.
    if (cd->entered) {
        if (vscript::GraphMachine* m = flowMachine.Get()) vscript::GraphEvents::RaiseFlow(m, EVT_ENTER);
        return;
    }
    const std::string id = DifficultyId(cd->difficulty);
    const std::string step = ConfigRead::Get<std::string>(DIFFICULTIES, id, "name") + " " + std::to_string(cd->layer);
    MsgBox::ShowEnterBattleConfirm(G::Content(TEXT_CLIMB, step),
                                   G::Content(TEXT_FIGHTING_AS, ConfigRead::Get<std::string>(ROLES, playerId, "name")),
                                   G::Content(TEXT_CLIMB_RULE));
}
