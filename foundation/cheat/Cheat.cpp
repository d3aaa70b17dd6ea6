/*
 * Compares the field's whole text with the configured codes at each change and runs the grant of
 * the first one that matches. BindInput connects the event to OnEditEnd, which leaves silently
 * when nothing matches. The grants change the live stash in LocalData, and the two currency
 * branches save it themselves.
 */
#include "foundation/cheat/Cheat.h"

#include <algorithm>
#include <climits>

#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/TableContent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace {
// Grants never wrap a currency round.
void AddCapped(int& value, int add) { value = value > INT_MAX - add ? INT_MAX : value + add; }
}  // namespace

bool Cheat::Is(const std::string& text, const char* setting) {
    std::string code = engine::Settings::GetString(setting);
    // An unset code must fail here, or clearing the field would match it.
    if (code.empty() || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return text == code;
}

void Cheat::OnStart() {
    _ipt = Owner()->GetComponent<engine::InputField>();
    if (engine::InputField* ipt = _ipt.Get()) BindInput(ipt->onValueChanged);
    else engine::Log::Error("Cheat: no input field on '" + Owner()->Name() + "'");
}

void Cheat::BindInput(engine::Event<const std::string&>& valueChanged) {
    // The event may outlive this component, so the listener holds a handle and does nothing once
    // the component is gone.
    engine::Handle<Cheat> self(this);
    valueChanged.Add([self](const std::string& text) {
        if (Cheat* c = self.Get()) c->OnEditEnd(text);
    });
}

void Cheat::OnEditEnd(const std::string& text) {
    if (Is(text, PRACTICE_CODE_SETTING)) {
        PassPracticeLevels();
    } else if (Is(text, POWER_CODE_SETTING)) {
        AddPowers();
    } else if (Is(text, CRYSTAL_CODE_SETTING)) {
        // A balance of 2147483000 would overflow with 100000 more, so it becomes 2147483647.
        AddCapped(LocalData::stash->money->crystal, CRYSTAL_GRANT);
        LocalData::SaveStash();
    } else if (Is(text, DEBRIS_CODE_SETTING)) {
        AddCapped(LocalData::stash->money->boxDebris, DEBRIS_GRANT);
        LocalData::SaveStash();
    } else {
        return;
    }
    MsgBox::Show("Debug_1");
}

void Cheat::PassPracticeLevels() {
    StashSave& stash = *LocalData::stash;
    int d = stash.practiceData->difficulty;
    if (d < 1 || d > 3) {
        engine::Log::Error("Cheat: practice difficulty " + std::to_string(d) + " has no levels");
        return;
    }
    const tabledb::Table& t = TableContent::Open().GetTable("关卡表");
    // The difficulty picks the column: 2 reads "关卡配置2". Rows with an empty reference there have no
    // level at that difficulty and are skipped.
    std::string column = "关卡配置" + std::to_string(d);
    for (const tabledb::Row* row : t.Rows())
        if (!row->Get<tabledb::LevelConfigRef>(column).empty()) stash.PassPractice(row->Get<int32_t>("ID"), false);
}

void Cheat::AddPowers() {
    Money& money = *LocalData::stash->money;
    for (int kind = 0; kind < POWER_KINDS; ++kind) {
        // Drawn anew for each kind, so the amounts can differ.
        int add = G::Ram(1000, 2000);
        money.AddPower(kind, add);
    }
}
