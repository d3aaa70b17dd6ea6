#pragma once
// Support for the buff tests: an effect that writes every hook it receives to
// one journal ("create a", "use a", "remove a", ...), registered for a list of
// identifiers for the length of a test, and rows of "BUFF表" made for a test.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/Buff.h"
#include "battle/buffs/IBuff.h"
#include "foundation/FoundationTestUtil.h"
#include "foundation/registry/ContentRegistry.h"
#include "foundation/saves/BuffRecord.h"
#include "platform/tabledb/Database.h"

namespace bufftest {

struct Journal {
    std::vector<std::string> lines;
    // Runs inside the removal hook of a buff (after the line is written).
    std::function<void(Buffs::Buff&)> onRemove;
    std::string desc;  // what GetDesc answers

    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    std::string Joined() const {
        std::string s;
        for (const auto& l : lines) s += (s.empty() ? "" : "|") + l;
        return s;
    }
};

class RecordingBuff : public Buffs::IBuff {
public:
    explicit RecordingBuff(Journal* j) : _j(j) {}
    Buffs::BuffRecord cloned;  // the saved record OnClone received

    void OnClone(const Buffs::BuffRecord& saved) override {
        cloned = saved;
        Note("clone", saved.id.value_or(""));
    }
    void OnCreate(Buffs::Buff& b) override { Note("create", b.id.value_or("")); }
    void OnUse(Buffs::Buff& b) override {
        Note("use", b.id.value_or(""));
        b.AftOnUse();
    }
    void OnRemove(Buffs::Buff& b) override {
        Note("remove", b.id.value_or(""));
        if (_j->onRemove) _j->onRemove(b);
    }
    void OnRefresh(Buffs::Buff& b) override { Note("refresh", b.id.value_or("")); }
    std::string GetDesc(Buffs::Buff&) override { return _j->desc; }

private:
    void Note(const char* hook, const std::string& id) { _j->lines.push_back(std::string(hook) + " " + id); }
    Journal* _j;
};

// The recording effect stands in for the classes of the identifiers while it lives.
class ScopedEffects {
public:
    ScopedEffects(Journal* journal, std::vector<std::string> ids) : _ids(std::move(ids)) {
        for (const auto& id : _ids)
            _old.push_back(ContentRegistry::Swap(Buffs::Buff::CLASS_PREFIX + id, [journal] {
                return std::static_pointer_cast<ContentObject>(std::make_shared<RecordingBuff>(journal));
            }));
    }
    ~ScopedEffects() {
        for (size_t i = 0; i < _ids.size(); ++i) ContentRegistry::Swap(Buffs::Buff::CLASS_PREFIX + _ids[i], _old[i]);
    }
    ScopedEffects(const ScopedEffects&) = delete;
    ScopedEffects& operator=(const ScopedEffects&) = delete;

private:
    std::vector<std::string> _ids;
    std::vector<ContentRegistry::Maker> _old;
};

struct RowSpec {
    std::string id;
    int rounds = 3;
    int group = 0;
    bool debuff = false;
    bool stacks = false;
    bool resident = false;
};

// Adds a row to the open "BUFF表" (the game scene's content).
inline void AddRow(const RowSpec& s) {
    tabledb::Row& r = ftest::AddRow(tabledb::Database::Default(), Buffs::Buff::TABLE, "Test " + s.id);
    r.Set<std::string>("ID", s.id);
    r.Set<int32_t>("持续回合", s.rounds);
    r.Set<BuffMode>("编号", static_cast<BuffMode>(s.group));
    r.Set<bool>("减益", s.debuff);
    r.Set<bool>("叠加", s.stacks);
    r.Set<BuffMode>("类型", s.resident ? BuffMode::常驻型 : BuffMode::触发型);
    r.Set<std::string>("描述", "About " + s.id);
}

}  // namespace bufftest
