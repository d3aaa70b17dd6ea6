#pragma once
// Support for the skill tests: talents owned and unlocked, a battle entered
// and started with a role's skills bound, a skill used as its button uses it,
// and a board set directly for the passive skills' events.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/card/Card.h"
#include "battle/player/Player.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "battle/round/DealWorld.h"
#include "battle/skills/SkillBtn.h"
#include "content/skills/SkillSupport.h"
#include "foundation/context/GameContext.h"
#include "foundation/registry/ContentRegistry.h"
#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "support/TestWorld.h"

namespace skilltest {

inline constexpr int IRON_COLOSSUS = 10103;  // 物质种, elite, 18 hp, defence 2
inline constexpr int GRAVE_LORD = 10803;     // 亡灵种, elite, 18 hp
inline constexpr int GILDED_COFFER = 30003;  // a chest

// The talents owned and their roles' hallow levels high enough.
inline void GiveTalents(std::initializer_list<const char*> ids) {
    for (const char* id : ids) {
        LocalData::stash->talents.insert(id);
        int role = ConfigRead::Get<int32_t>("天赋表", id, "角色ID");
        LocalData::stash->hallows.insert_or_assign(role, 10);
    }
}

class SkillFixture : public battletest::BattleFixture {
protected:
    // A dungeon battle of the role on these cards (traits off, so no trait
    // draws), started and dealt, the skill resource full.
    void Battle(int role, std::vector<CardDataPtr> cards) {
        Enter(BattleType::Dungeon, std::move(cards), role);
        Root().mFeatSwitch = false;
        Start();
        if (Root().player) Fighter().crystal(Fighter().crystalTotal);
    }
    // A case of a table starts from a clean world, as a test does.
    void NextCase() {
        testsupport::FreshWorld();
        BattleFixture::SetUp();
    }
    SkillBtn& Button(int i) const { return *Preset().skillBtns.at(static_cast<size_t>(i)).Get(); }
    // The bound skill of a button.
    template <class T>
    T* SkillOn(int btn) const {
        return dynamic_cast<T*>(Button(btn).Skill().get());
    }
    // Taps the button as the player does (cost, Check, OnUse).
    void Use(int btn) { Button(btn).OnClick(); }
    // Runs frames until the input is free; false when it never is.
    static bool Settle(int maxFrames = 400) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!BattleRoot::inst->guiBlock && !BattleRoot::inst->blockClick) return true;
            Frames(1);
        }
        return false;
    }
    // The live cards' slots.
    std::vector<int> LiveSlots() const {
        std::vector<int> out;
        for (int i = 0; i < BattleRoot::SLOTS; ++i)
            if (Slot(i).cardType != CardType::Used) out.push_back(i);
        return out;
    }

};

// A board set directly (no set-up, no deal), for skills made on their own.
class BoardFixture : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ShowScreen();
        Frames(1);
        Player& p = dealtest::PutFighter(Root());
        p.crystalTotal = 100;
        p.maxJumpTimes = 100;
        p.jumpTimes = 50;
        dealtest::SpendAll(Root());
    }
    // The skill made by name, as the binder makes it.
    template <class T>
    std::shared_ptr<T> Make(const std::string& id) {
        auto skill = ContentRegistry::Create<Skills::ISkill>("Skills." + id);
        made.push_back(skill);
        return std::dynamic_pointer_cast<T>(skill);
    }
    Card& Put(int slot, const CardDataPtr& data) {
        dealtest::Load(Slot(slot), data);
        return Slot(slot);
    }
    void TearDown() override {
        for (auto& s : made) s->Dispose();
        BattleFixture::TearDown();
    }
    std::vector<std::shared_ptr<Skills::ISkill>> made;

};

}  // namespace skilltest
