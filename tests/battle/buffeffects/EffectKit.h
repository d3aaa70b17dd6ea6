#pragma once
// Support for the buff effect tests: a fighter held by the game scene's
// controller, effects made by name with a record of their identifier, buffs
// added through the buff list and used by the battle's round advance, and
// rows of "BUFF表" made for a test.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/buffs/Buff.h"
#include "battle/buffs/BuffManager.h"
#include "battle/buffs/IBuff.h"
#include "battle/player/FighterFixture.h"
#include "battle/round/DealWorld.h"
#include "foundation/FoundationTestUtil.h"
#include "foundation/registry/ContentRegistry.h"
#include "platform/tabledb/Database.h"

namespace effecttest {

// The effect class of an identifier with a record of its own, outside the list.
struct Made {
    std::shared_ptr<Buffs::IBuff> logic;
    std::unique_ptr<Buffs::Buff> buff = std::make_unique<Buffs::Buff>();
};

inline Made Make(const std::string& id, int round = -1, float val = 0) {
    Made m;
    m.logic = ContentRegistry::Create<Buffs::IBuff>(Buffs::Buff::CLASS_PREFIX + id);
    m.buff->id = id;
    m.buff->round = round;
    m.buff->val = val;
    m.buff->logic = m.logic;
    return m;
}

// A row of "BUFF表" for a test (a group of its own), served by the class Effect.
template <class Effect>
tabledb::Row& AddRow(const std::string& id, int rounds, bool stacks, const std::string& desc = "") {
    tabledb::Row& r = ftest::AddRow(tabledb::Database::Default(), "BUFF表", "Test " + id);
    r.Set<std::string>("ID", id);
    r.Set<int32_t>("持续回合", rounds);
    r.Set<BuffMode>("编号", static_cast<BuffMode>(900 + tabledb::Database::Default().GetTable("BUFF表").RowCount()));
    r.Set<bool>("叠加", stacks);
    r.Set<BuffMode>("类型", BuffMode::触发型);
    r.Set<std::string>("描述", desc);
    ContentRegistry::Register<Effect>(Buffs::Buff::CLASS_PREFIX + id);
    return r;
}

class EffectFixture : public fightertest::FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        NewFighter();
    }

    BuffManager& Mgr() const { return Root().buffMgr; }

    Buffs::BuffPtr Add(const std::string& id, float val = 0, std::optional<int> round = std::nullopt,
                       float rounds = 0) {
        return Mgr().Add(id, Vec2{val, rounds}, round);
    }
    // The first listed buff of the identifier that has not ended.
    Buffs::BuffPtr Listed(const std::string& id) const {
        for (const Buffs::BuffPtr& b : Root().buffs)
            if (b && b->id == id && b->round != 0) return b;
        return nullptr;
    }
    // A round advance of the battle, with its buff pass (a harmless card to deal).
    void PassRound() {
        BattleTestAccess::Pool(Root()) = Cards({battletest::BOG_JELLY});
        BattleTestAccess::OnPropel(Root()) = true;
        ASSERT_TRUE(dealtest::RunToEnd(Root(), Root().OnPropelGUI())) << "the round advance did not end";
    }
};

}  // namespace effecttest
