// The battle's buffs go into the saved challenge battle as plain records and
// come back, through the saves' stored form, as equal buffs with their effects
// rebuilt by OnClone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/buffs/BuffManager.h"
#include "battle/buffs/BuffTestKit.h"
#include "foundation/saves/BattleData.h"
#include "foundation/saves/StoredForm.h"

namespace {

class BuffStoredForm : public battletest::BattleFixture {};

// Builds a list with a used buff, a stacked one and one without an icon, saves it within a filled
// battle record, reads that back and clones a buff from each saved record to compare with the live
// one.
TEST_F(BuffStoredForm, BattleDataWithItsBuffsReadsBackEqual) {
    bufftest::AddRow({.id = "tb_a", .rounds = 3, .group = 501});
    bufftest::AddRow({.id = "tb_stack", .rounds = -1, .group = 502, .stacks = true});
    bufftest::AddRow({.id = "tb_quiet", .rounds = 4, .group = 503});
    bufftest::Journal journal;
    bufftest::ScopedEffects effects(&journal, {"tb_a", "tb_stack", "tb_quiet"});
    BuffManager& m = Root().buffMgr;

    // A first add returns the new buff, so it can be used at once. The fraction in 2.5 would show
    // a value cut to a whole number on the way.
    m.Add("tb_a", {2.5f, 0})->AftOnUse();  // 2 rounds left, used
    m.Add("tb_stack", {5, 0});
    m.Add("tb_stack", {5, 0});  // layer 2
    // Made through Clone and put into the list by hand, which gives a listed buff whose needIcon
    // is false.
    auto quiet = std::make_shared<Buffs::Buff>();
    Buffs::BuffRecord q;
    q.id = "tb_quiet", q.round = 4, q.needIcon = false, q.val = 1;
    quiet->Clone(q);
    Root().buffs.push_back(quiet);

    BattleData data;
    // Values other than zero or false, so a field lost in reading changes the text written a
    // second time.
    data.fever = 40, data.triggerFeverTimes = 1, data.invincible = 1, data.violent = 2, data.itemProbAtten = 300;
    data.escapeTimes = 2, data.initPlayerSkills = true, data.activeSkillTimes = 3, data.forbid = MonsterType::虫种;
    data.player = Player(battletest::CORVIN, 50, 2, 1).ToRecord();
    data.cards = {Monster(battletest::BOG_JELLY), Item(battletest::POULTICE)};
    data.skills["skill006"] = {1, 0, 4};
    auto rep = std::make_shared<BattleData::Replace>();
    rep->idx = 3, rep->type = CardType::盾牌, rep->cardData = Item(battletest::WICKER_BUCKLER);
    data.replaces = {rep};
    // The records follow the list's order, which lets the loop below pair them with the live buffs
    // by index.
    for (const Buffs::BuffPtr& b : Root().buffs) data.buffs.push_back(b->ToRecord());

    const std::string text = StoredForm::Write(data);
    std::shared_ptr<BattleData> back = StoredForm::Read<BattleData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(StoredForm::Write(*back), text);
    ASSERT_EQ(back->buffs.size(), Root().buffs.size());

    // Cloning the quiet buff and the adds have already written lines; from here only the restores
    // are recorded.
    journal.lines.clear();
    for (size_t i = 0; i < back->buffs.size(); ++i) {
        const Buffs::Buff& was = *Root().buffs[i];
        const Buffs::BuffRecord& saved = *back->buffs[i];
        Buffs::Buff again;
        again.Clone(saved);
        SCOPED_TRACE(was.id.value_or("?"));
        EXPECT_EQ(again.id, was.id);
        EXPECT_EQ(again.round, was.round);
        EXPECT_EQ(again.val, was.val);
        EXPECT_EQ(again.needIcon, was.needIcon);
        EXPECT_EQ(again.layer, was.layer);
        EXPECT_FALSE(again.used) << "the use flag is not restored";
        EXPECT_EQ(again.HasIcon(), was.needIcon);
        // The cast gives null if Clone attached no effect or one of another class, so it is
        // checked before the recorded copy is read.
        auto* effect = dynamic_cast<bufftest::RecordingBuff*>(again.logic.get());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->cloned.layer, saved.layer) << "OnClone sees the saved record";
    }
    EXPECT_EQ(journal.Joined(), "clone tb_a|clone tb_stack|clone tb_quiet") << "no OnCreate on a restore";
}

}  // namespace
