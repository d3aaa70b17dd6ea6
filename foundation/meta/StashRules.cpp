// The rules that change the stash: practice passing and unlocking, rune stones,
// talent paths.
#include <algorithm>

#include "foundation/helpers/G.h"
#include "foundation/meta/StoneBonus.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StashSave.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/tables/ConfigRead.h"

// Rebuilds what is derived from the stored fields: the line index, the unlocked difficulties, the
// highest passed ids and the runes of the stones. If two lines share a playerId, the later one
// wins in the index.
void StashSave::Organize() {
    _linesById.clear();
    for (auto& line : lines)
        if (line) _linesById.insert_or_assign(line->playerId, line);

    _unlockedDifficulties.clear();
    _unlockedDifficulties.insert(1);
    practiceData->maxIds.clear();
    for (int i = 1; i <= 3; ++i) {
        int m = LastPracticeLevel(i);
        const OrderedSet<int>* set = practiceData->passed.get(i);
        // Passing the last level of 1 opens 2, and that of 2 opens 3; there is no difficulty after
        // 3 to open.
        if (i <= 2 && set && set->contains(m)) _unlockedDifficulties.insert(i + 1);
        if (set) {
            int max = 0;
            for (int id : *set) max = std::max(max, id);
            practiceData->maxIds.insert_or_assign(i, max);
        }
    }
    for (auto& [cid, stone] : runeStones)
        if (stone) stone->GenrRune();
}

// True only when this is the first pass of the last level of difficulty 1 or 2, which is when a
// new difficulty opens. The unlocked set and the maximum are updated before the duplicate test, so
// a repeated pass still refreshes them but returns false without saving or calling
// onPracticeUnlock.
bool StashSave::PassPractice(int id, bool trigger) {
    int d = practiceData->difficulty;
    int m = LastPracticeLevel(d);
    bool result = id == m && d < 3;
    if (result) _unlockedDifficulties.insert(d + 1);
    OrderedSet<int>& set = practiceData->passed[d];
    int& max = practiceData->maxIds[d];
    max = std::max(max, id);
    if (set.contains(id)) return false;
    set.insert(id);
    peak->RecordPracticeProcess(id, 99999);  // saves the stash
    if (trigger) onPracticeUnlock();
    return result;
}

// Answers whether the difficulty is unlocked, not whether its own last level has been passed.
bool StashSave::CheckPassed(int diffty) const { return _unlockedDifficulties.contains(diffty); }

// -1 means that no maximum is recorded for the difficulty.
int StashSave::GetPassMax(int diffty) const {
    const int* max = practiceData->maxIds.get(diffty);
    return max ? *max : -1;
}

bool StashSave::RuneActive(int cid) const {
    auto stone = GetStone(cid);
    return stone && stone->active;
}

std::shared_ptr<RuneStone> StashSave::GetStone(int id) const {
    const auto* stone = runeStones.get(id);
    return stone ? *stone : nullptr;
}

bool StashSave::RuneSaveSkillCost() const {
    // 0 when the stone is not held, is off or has a level outside the table: no draw then.
    const double chance = StoneBonus::Active(*this, StoneBonus::FREE_SKILL);
    if (chance <= 0) return false;
    int r = G::Ram(1, 10000);
    // A chance of 0.05 becomes 500, so a draw of 500 or less makes the skill free.
    return chance * 10000 >= r;
}

// Only the ids in allIds are touched: each ends up owned exactly when unlocks contains it, and
// talents outside that list stay as they are. Lines and stars, by contrast, are replaced as a
// whole.
void StashSave::SetTalentData(int playerId, const std::vector<std::string>& newLines,
                              const std::vector<std::string>& allIds, const OrderedSet<std::string>& unlocks,
                              const OrderedMap<std::string, std::string>& newStars) {
    for (const auto& id : allIds) {
        if (unlocks.contains(id))
            talents.insert(id);
        else
            talents.erase(id);
    }
    std::shared_ptr<LineSave> line;
    if (auto* found = _linesById.get(playerId)) line = *found;
    if (!line) {
        line = std::make_shared<LineSave>();
        line->playerId = playerId;
        // The list and the index share one object, so GetLinesById and GetStarsById see later
        // edits without another Organize.
        lines.push_back(line);
        _linesById.insert_or_assign(playerId, line);
    }
    line->lines = newLines;
    line->stars.clear();
    for (auto& [k, v] : newStars) line->stars.insert_or_assign(k, v);
    LocalData::SaveStash();
}

// The pointer leads into the stored record, whose contents SetTalentData overwrites in place; null
// when the player has no record.
const std::vector<std::string>* StashSave::GetLinesById(int playerId) const {
    const auto* line = _linesById.get(playerId);
    return line && *line ? &(*line)->lines : nullptr;
}

const OrderedMap<std::string, std::string>* StashSave::GetStarsById(int playerId) const {
    const auto* line = _linesById.get(playerId);
    return line && *line ? &(*line)->stars : nullptr;
}

std::shared_ptr<RuneStone> StashSave::AddStone(int cid, int num) {
    if (auto stone = GetStone(cid)) {
        // Nothing is saved on this path; OpenBox saves after the call.
        stone->amount += num;
        return stone;
    }
    auto stone = std::make_shared<RuneStone>(cid, num);
    stone->GenrRune();
    // Switched on at once; ReActive saves, so the new stone goes in first.
    runeStones.insert_or_assign(cid, stone);
    // ReActive toggles, and a new stone starts inactive, so this call switches it on.
    stone->ReActive();
    return stone;
}

void StashSave::OpenBox(bool debug) {
    if (!debug) {
        money->boxDebris -= BOX_COST_DEBRIS;
        boxOpenTimes += 1;
    }
    int cid = G::Ram(1, 15);
    int n = G::Ram(1, 5);
    auto stone = AddStone(cid, n);
    std::string name = ConfigRead::Get<std::string>("符文表", "tzbuff_" + std::to_string(cid), "name");
    // Levels are stored from 0 and shown from 1.
    MsgBox::Show("getstone", {TextFormat::Format(name, {stone->lv + 1})});
    LocalData::SaveStash();
}
