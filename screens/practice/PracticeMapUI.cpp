/*
 * Keeps the level points in step with the level table and the saved progress, and turns a picked
 * point into a battle. RefreshPoint creates, updates or removes points and then chooses one, which
 * goes through Reset to OnPick; a tap reaches OnPick directly. OnPick moves the picked look, fills
 * the side panel and centres the map. EnterPractice opens the role list, whose choice comes back
 * to OnRoleChosen to set up the battle. The difficulty is read from the stash each time, so it
 * must be stored before a refresh.
 */
#include "screens/practice/PracticeMapUI.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/entry/BattleEnter.h"
#include "dungeon/roles/SelectPieceRoleUI.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/G.h"
#include "foundation/helpers/SceneObjectHelp.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/tables/NamedIdentifiers.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tween.h"

namespace {

// Text rows of the screen.
constexpr int TEXT_CONFIRM_LEVEL = 8;
constexpr int TEXT_CONFIRM_HINT = 10;
constexpr int TEXT_CONFIRM_ROLE = 11;
constexpr int TEXT_BACK = 73;
constexpr int TEXT_RECORD_PROGRESS = 95;
constexpr int TEXT_RECORD_ROUNDS = 96;
constexpr int TEXT_RECORD_NONE = 99;
constexpr int TEXT_PROGRESS = 129;

int Difficulty() { return LocalData::stash->practiceData->difficulty; }

// The configuration column of a difficulty; empty for one the table has no column for.
std::string ConfigColumn(int difficulty) {
    // Difficulty 2 gives CONFIG_FIELD followed by "2". Callers test for the empty string before
    // they read a row with it.
    if (difficulty < 1 || difficulty > 3) return "";
    return PracticeMapUI::CONFIG_FIELD + std::to_string(difficulty);
}

}  // namespace

void PracticeMapUI::OnStart() {
    // The callbacks hold a handle and not a bare pointer, so one that runs after the screen is
    // gone finds null and does nothing.
    engine::Handle<PracticeMapUI> self(this);
    LocalData::stash->onPracticeUnlock.Add([self] {
        if (PracticeMapUI* me = self.Get()) me->RefreshPoint();
    });
    if (engine::Text* t = progressText.Get())
        t->text = G::Content(TEXT_PROGRESS, LocalData::stash->practiceData->PassedSum(), NamedIdentifiers::kPracticePairs);
    RefreshPoint();
    RefreshBtnText();
    if (SelectPieceRoleUI* list = selectUI.Get())
        list->practiceSelectPlayer.Add([self](int roleId) {
            if (PracticeMapUI* me = self.Get()) me->OnRoleChosen(roleId);
        });
}

PracticeEntranceUI* PracticeMapUI::Point(int levelId) const {
    engine::SceneObject* parent = entranceParent.Get();
    // Points are found by object name, which works because RefreshPoint names each new point after
    // its level ID.
    engine::SceneObject* o = parent ? parent->Find(std::to_string(levelId)) : nullptr;
    if (!o || o->IsDestroying()) return nullptr;
    return o->GetComponent<PracticeEntranceUI>();
}

Config::LvConfig* PracticeMapUI::LevelConfig(int levelId, int difficulty) {
    std::string column = ConfigColumn(difficulty);
    if (column.empty()) return nullptr;
    return Config::LvConfigs::Get(ConfigRead::Get<tabledb::LevelConfigRef>(LEVELS, levelId, column));
}

// With levels 1 to 10 and 3 the highest passed, points 1 to 4 are shown, 1 to 3 carry the passed
// picture, and 4 is picked.
void PracticeMapUI::RefreshPoint() {
    const StashSave& stash = *LocalData::stash;
    const int d = Difficulty();
    const std::string column = ConfigColumn(d);
    int focusId = stash.practiceData->lastId;
    int maxId = stash.GetPassMax(d);
    // Starting values for the search of the lowest and highest usable ID. If no row has a
    // configuration they stay as they are, and Reset finds no point to pick.
    int minId = 99999;
    int cMaxId = -1;
    engine::SceneObject* parent = entranceParent.Get();
    engine::Handle<PracticeMapUI> self(this);
    for (const tabledb::Row* row : TableContent::Open().GetTable(LEVELS).Rows()) {
        const int id = row->Get<int32_t>("ID");
        PracticeEntranceUI* point = Point(id);
        // A level without a configuration in this difficulty loses the point it had in another
        // one, and it does not count towards the lowest or highest ID.
        if (column.empty() || row->Get<tabledb::LevelConfigRef>(column).empty()) {
            if (point) {
                // The picked point goes with it: nothing may pick or enter it again.
                if (curEntrance.Get() == point) curEntrance = nullptr;
                engine::Scene::Destroy(point->Owner());
            }
            continue;
        }
        minId = std::min(minId, id);
        cMaxId = std::max(cMaxId, id);
        if (!point) {
            engine::SceneObject* o = entranceGo.Instantiate(parent);
            point = o ? o->GetComponent<PracticeEntranceUI>() : nullptr;
            if (!point) {
                engine::Log::Error("practice map: no level point template '" + entranceGo.path + "'");
                if (o) engine::Scene::Destroy(o);
                // The other rows would need the same template, so the refresh ends here, before
                // any point is chosen.
                return;
            }
            engine::Vec2 at = row->Get<engine::Vec2>("坐标");
            o->SetLocalPosition({at.x, at.y, 0});
            // The ID must be set before the Reset below, which uses it to look up the record.
            point->SetId(id);
            o->SetName(std::to_string(id));
            // Connected only when the point is created. Points that are reused keep this handler,
            // so a refresh does not make one tap count twice.
            point->onClick.Add([self](PracticeEntranceUI* e, bool jump, bool force) {
                if (PracticeMapUI* me = self.Get()) me->OnPick(e, jump, force);
            });
            point->mapUI = this;
            point->Reset();
        }
        // With nothing passed maxId is -1, so this hides every point with a positive ID; the Reset
        // at the end then switches the chosen one on.
        point->Owner()->SetActive(id <= maxId + 1);
        const bool passed = id <= maxId;
        if (engine::SceneObject* img = point->Owner()->Find("img_1/img_role"))
            if (auto* image = img->GetComponent<engine::Image>())
                image->sprite = AssetsMgr::loadAsset<engine::Sprite>(
                    fmt::format(fmt::runtime(ENTRANCE_IMG_PATH), passed ? 1 : 0));
        if (engine::Text* t = point->stateLabel.Get()) t->text = passed ? "cleared" : "open";
    }

    int chosen;
    // Nothing passed picks the lowest level. Everything passed picks the last level entered, or
    // the lowest when there is none. Otherwise the level after the highest passed is picked: of
    // levels 1 to 10, maxId 3 gives 4, while maxId 10 with lastId 7 gives 7.
    if (maxId == -1) chosen = minId;
    else if (maxId == cMaxId) chosen = focusId != -1 ? focusId : minId;
    else chosen = maxId + 1;
    // A new difficulty refills the side panel even when the same point stays picked.
    if (chosen != -1) Reset(chosen, d != _shownDifficulty);
}

void PracticeMapUI::RefreshBtnText() {
    if (engine::Text* t = backBtnText.Get())
        t->text = G::Content(TEXT_BACK, ConfigRead::Get<std::string>(DIFFICULTIES,
                                                                    DIFFICULTY_PREFIX + std::to_string(Difficulty()),
                                                                    "name"));
}

// Picks a level by ID, showing its point even if it was hidden, and moves the map there without a
// glide. An ID with no point leaves the current pick alone. With force, the side panel is filled
// again even for the point already picked, which is needed after its record has changed.
void PracticeMapUI::Reset(int focusId, bool force) {
    PracticeEntranceUI* point = Point(focusId);
    if (!point) return;
    point->Owner()->SetActive(true);
    point->Reset();
    OnPick(point, true, force);
}

double PracticeMapUI::ProgressPercent(float record) {
    // A product of 12.25 becomes 122.5, which rounds to the even 122 and is returned as 12.2.
    const float product = record * 100.0f;
    // The default rounding mode rounds midpoints to even.
    return std::nearbyint(static_cast<double>(product) * 10.0) / 10.0;
}

std::string PracticeMapUI::RecordLine(int levelId) {
    const StashSave& stash = *LocalData::stash;
    const auto* records = stash.peak->practices.get(stash.practiceData->difficulty);
    // A null pointer means no record, which differs from a record of 0: that one is still shown as
    // progress.
    const float* record = records ? records->get(levelId) : nullptr;
    if (!record) return G::Content(TEXT_RECORD_NONE);
    // The same stored number has two meanings: a count of rounds once the level is passed, and a
    // fraction of progress before that.
    if (stash.practiceData->CheckPassed(levelId)) return G::Content(TEXT_RECORD_ROUNDS, static_cast<int>(*record));
    return G::Content(TEXT_RECORD_PROGRESS, ProgressPercent(*record));
}

void PracticeMapUI::OnPick(PracticeEntranceUI* entrance, bool jump, bool force) {
    if (!entrance) return;
    if (!force && entrance == curEntrance.Get()) return;
    // The old point loses its look before the new one gets it. In a forced pick of the same point
    // both are one object, so the reverse order would leave it unpicked.
    if (PracticeEntranceUI* old = curEntrance.Get()) {
        SceneObjectHelp::SetScale(old->Owner(), 1);
        old->SetPick(false);
    }
    entrance->SetPick(true);
    curEntrance = entrance;
    SceneObjectHelp::SetScale(entrance->Owner(), PICKED_SCALE);

    const int id = entrance->id();
    const int d = Difficulty();
    // Remembered so that RefreshPoint can tell when the panel still shows another difficulty and
    // must be filled again.
    _shownDifficulty = d;
    if (engine::Text* t = practiceName.Get()) t->text = ConfigRead::Get<std::string>(LEVELS, id, "name");
    if (engine::Text* t = desc.Get()) t->text = ConfigRead::Get<std::string>(LEVELS, id, "文本");
    if (engine::Text* t = recordText.Get()) t->text = RecordLine(id);

    // Stands in for a missing configuration, so the counting below needs no null checks.
    static const Config::LvConfig kNone;
    const Config::LvConfig* config = LevelConfig(id, d);
    if (!config) config = &kNone;
    CalMonsNum(config->monsters);
    CalTrapNum(config->monsters);
    CalItemNum(CardType::武器, config->items);
    CalItemNum(CardType::盾牌, config->items);
    CalItemNum(CardType::道具, config->items);

    if (engine::UiRect* centre = centerTsf.Get()) {
        // A glide still running from an earlier pick would pull the map away from the new target,
        // so it is stopped first, for a jump as well.
        engine::Tweens::Kill(centre->Owner());
        engine::Vec2 target = ConfigRead::Get<engine::Vec2>(LEVELS, id, "居中坐标");
        if (jump) centre->anchoredPosition = target;
        else engine::Tweens::AnchorPos(centre, target, CENTRE_SECONDS).SetEase(engine::Ease::OutQuad);
    }
    onPicked.Invoke();
}

// Adds up the card numbers and not the entries: two entries of 3 and 2 cards give 5. Traps are in
// the same list but are left to CalTrapNum, so no card is counted under both badges.
void PracticeMapUI::CalMonsNum(const std::vector<Config::LvConfig::MonsterCardConfig>& monsters) {
    int sum = 0;
    for (const auto& m : monsters)
        if (m.type != MonsterType::陷阱种) sum += m.number;
    SetItemNum(CardType::魔物, sum);
}

void PracticeMapUI::CalTrapNum(const std::vector<Config::LvConfig::MonsterCardConfig>& monsters) {
    int sum = 0;
    for (const auto& m : monsters)
        if (m.type == MonsterType::陷阱种) sum += m.number;
    SetItemNum(CardType::陷阱, sum);
}

void PracticeMapUI::CalItemNum(CardType type, const std::vector<Config::LvConfig::ItemCardConfig>& items) {
    int sum = 0;
    for (const auto& it : items) {
        // Items gather every kind that is neither a weapon nor a shield.
        bool counts = type == CardType::道具 ? it.type != CardType::盾牌 && it.type != CardType::武器 : it.type == type;
        if (counts) sum += it.number;
    }
    SetItemNum(type, sum);
}

void PracticeMapUI::SetItemNum(CardType type, int num) {
    // A card kind with no badge set in the scene is skipped.
    auto it = sprites.find(type);
    if (it == sprites.end()) return;
    const CardCal& badge = it->second;
    // At zero the badge stays visible with its black sprite, and only the number is hidden.
    if (engine::Image* img = badge.image.Get()) img->sprite = num > 0 ? badge.color : badge.black;
    if (engine::Text* t = badge.text.Get()) {
        t->text = std::to_string(num);
        t->Owner()->SetActive(num > 0);
    }
}

void PracticeMapUI::EnterPractice() {
    PracticeEntranceUI* point = curEntrance.Get();
    // Tests for the same level configuration that OnRoleChosen needs, so the role list does not
    // open for a level that could not be entered.
    if (!point || !LevelConfig(point->id(), Difficulty())) return;
    if (SelectPieceRoleUI* list = selectUI.Get()) list->EnterSelectPracticePlayer();
}

void PracticeMapUI::OnRoleChosen(int roleId) {
    // The point and its configuration are looked up again, because a refresh while the role list
    // was open may have cleared the pick.
    PracticeEntranceUI* point = curEntrance.Get();
    const int d = Difficulty();
    Config::LvConfig* config = point ? LevelConfig(point->id(), d) : nullptr;
    if (!config) {
        // No battle without a level to fight.
        engine::Log::Error(fmt::format("practice map: role {0} chosen with no level of difficulty {1} picked", roleId, d));
        return;
    }
    const int id = point->id();
    // Stored before the battle is set up, so the level entered is on record as the one to focus
    // later.
    LocalData::stash->practiceData->lastId = id;
    LocalData::SaveStash();
    // The battle gets its level and role before the confirmation opens; the texts that follow only
    // name them for the player.
    BattleEnter::Init(BattleType::Practice, config, std::nullopt, roleId, -1, -1, -1);
    const std::string level = ConfigRead::Get<std::string>(LEVELS, id, "name");
    MsgBox::ShowEnterBattleConfirm(G::Content(TEXT_CONFIRM_LEVEL, level),
                                   G::Content(TEXT_CONFIRM_ROLE, ConfigRead::Get<std::string>(ROLES, roleId, "name")),
                                   G::Content(TEXT_CONFIRM_HINT));
}
