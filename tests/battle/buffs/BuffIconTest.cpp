// The buff icon on the battle's buff panel and the info panel a tap opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/buffs/BuffIcon.h"
#include "battle/buffs/BuffManager.h"
#include "battle/control/BattleSceneNames.h"
#include "battle/buffs/BuffTestKit.h"
#include "foundation/context/GameContext.h"
#include "foundation/meta/IRune.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/RuneCache.h"
#include "foundation/saves/StashSave.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/vscript/GraphEvents.h"

namespace {

// A rune with a fixed name and description, so the panel's texts can be compared word for word
// without depending on a rune from the game's content.
class NamedRune : public IRune {
public:
    NamedRune(std::string n, std::string d) : _n(std::move(n)), _d(std::move(d)) {}
    std::string GetName() override { return _n; }
    std::string GetDesc() override { return _d; }

private:
    std::string _n, _d;
};

class BuffIconTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Three different groups, because adding a buff ends a listed one of the same group; the
        // tests below keep several of these buffs on the panel at once.
        bufftest::AddRow({.id = "tb_a", .rounds = 3, .group = 501});
        bufftest::AddRow({.id = "tb_debuff", .rounds = 3, .group = 502, .debuff = true});
        bufftest::AddRow({.id = "tb_stack", .rounds = -1, .group = 503, .stacks = true});
        // The two ids from the real table get the recording effect as well, so their descriptions
        // also come from the journal, which leaves them empty unless a test sets desc.
        effects = std::make_unique<bufftest::ScopedEffects>(
            &journal, std::vector<std::string>{"tb_a", "tb_debuff", "tb_stack", "buff10004", BuffManager::RUNE_ICON});
    }
    void TearDown() override {
        // The effects go before the base is torn down, the reverse of the order in SetUp.
        effects.reset();
        BattleFixture::TearDown();
    }
    // Needs the result of an add that made a new buff with an icon. A refused or refreshing add
    // returns null and fails the expectation here.
    BuffIcon& IconOf(const Buffs::BuffPtr& b) {
        EXPECT_TRUE(b && b->Icon());
        return *b->Icon();
    }
    // Reads the text object's own active flag, not that of its parents, so it tells which of the
    // two round texts the icon chose even if the panel itself were hidden.
    static bool Shown(const engine::Handle<engine::Text>& t) { return t->Owner()->ActiveSelf(); }
    engine::SceneObject* Page() { return GameContext::inst->canvasBig->Find(BattleSceneNames::INFO_PAGE); }
    std::string Title() { return Page()->Find(BattleSceneNames::INFO_TITLE)->GetComponent<engine::Text>()->text; }
    std::string Body() { return Page()->Find(BattleSceneNames::INFO_BODY)->GetComponent<engine::Text>()->text; }

    // Declared before effects, which point to it: members are destroyed in reverse order, so the
    // journal outlives them.
    bufftest::Journal journal;
    std::unique_ptr<bufftest::ScopedEffects> effects;
};

TEST_F(BuffIconTest, RoundsLayersAndFrame) {
    BuffManager& m = Root().buffMgr;
    // The explicit 8 overrides the row's 3 rounds and lies above the display limit, so the text
    // reads 5 while the buff keeps its 8.
    Buffs::BuffPtr a = m.Add("tb_a", {1, 0}, 8);
    BuffIcon& ia = IconOf(a);
    EXPECT_EQ(ia.bid, "tb_a");
    EXPECT_EQ(ia.roundTextBuff->text, "5") << "shown clamped to 5";
    EXPECT_TRUE(Shown(ia.roundTextBuff));
    EXPECT_FALSE(Shown(ia.roundTextDebuff));
    EXPECT_EQ(ia.imgBg->SpriteName(), "buff_out_0");
    // Setting the field directly does not redraw anything, so ResetIcon has to follow before the
    // text is read.
    a->round = 0;
    a->ResetIcon();
    EXPECT_EQ(ia.roundTextBuff->text, "1") << "and at least 1";

    BuffIcon& id = IconOf(m.Add("tb_debuff", {1, 0}));
    EXPECT_TRUE(Shown(id.roundTextDebuff));
    EXPECT_FALSE(Shown(id.roundTextBuff));
    EXPECT_EQ(id.imgBg->SpriteName(), "buff_out_1");

    Buffs::BuffPtr s = m.Add("tb_stack", {1, 0});
    BuffIcon& is = IconOf(s);
    EXPECT_FALSE(Shown(is.roundTextBuff) || Shown(is.roundTextDebuff)) << "a permanent buff shows no rounds";
    EXPECT_EQ(is.layerText->text, "");
    // This add returns null because the buff is already listed. The reference taken above still
    // points to its icon, whose layer text goes from empty at layer 1 to 2.
    m.Add("tb_stack", {1, 0});
    EXPECT_EQ(is.layerText->text, "2");
    EXPECT_EQ(Preset().buffsPanel->Children().front(), is.Owner()) << "the newest icon stands first";

    BuffIcon& real = IconOf(m.Add("buff10004", {0, 0}));
    EXPECT_EQ(real.img->SpriteName(), "buff10004") << "the row's picture";
}

TEST_F(BuffIconTest, InfoShowsNameRoundsAndDescriptionAndBlursTheView) {
    std::vector<vscript::RaisedEvent> raised;
    auto sub = vscript::GraphEvents::OnRaised().Add([&](const vscript::RaisedEvent& e) { raised.push_back(e); });
    BuffManager& m = Root().buffMgr;
    BuffIcon& icon = IconOf(m.Add("tb_a", {1, 0}, 8));
    icon.ShowInfo();
    EXPECT_TRUE(Page()->ActiveInHierarchy());
    EXPECT_EQ(Title(), "Test tb_a  8回合") << "rounds unclamped, two spaces";
    EXPECT_EQ(Body(), "About tb_a") << "an empty GetDesc shows the row's description";
    // The effect's own description wins over the row's once it is not empty. The panel takes it
    // when shown, so ShowInfo must run again to pick up the change.
    journal.desc = "Worth 1";
    icon.ShowInfo();
    EXPECT_EQ(Body(), "Worth 1");
    auto* shown = Page()->Find(BattleSceneNames::INFO_IMAGE)->GetComponent<engine::Image>();
    EXPECT_EQ(shown->sprite, icon.img->sprite);

    ASSERT_FALSE(raised.empty());
    // The last event belongs to the second ShowInfo; looking only at it keeps events raised by
    // earlier steps out of the check.
    const vscript::RaisedEvent& blur = raised.back();
    EXPECT_EQ(blur.name, "模糊");
    EXPECT_EQ(blur.target.Get(), GameContext::inst->graphCamera.Get());
    ASSERT_EQ(blur.args.size(), 1u);
    // Get returns null when the argument holds another type, so this must pass before the value is
    // read.
    ASSERT_NE(blur.args[0].Get<float>(), nullptr);
    EXPECT_FLOAT_EQ(*blur.args[0].Get<float>(), 0.1f);
    // The handler writes to the local vector by reference, so it is taken off before the vector
    // goes out of scope.
    vscript::GraphEvents::OnRaised().Remove(sub);
}

TEST_F(BuffIconTest, TheRuneIconShowsTheRunsRuneOrItsOwnRow) {
    BuffManager& m = Root().buffMgr;
    // The expected texts are read from the table, so editing the rune row does not break the test.
    const std::string name = ConfigRead::Get<std::string>("BUFF表", BuffManager::RUNE_ICON, "name");
    const std::string desc = ConfigRead::Get<std::string>("BUFF表", BuffManager::RUNE_ICON, "描述");
    IconOf(m.Add("tb_a", {1, 0})).ShowInfo();  // another buff's texts first
    BuffIcon& rune = IconOf(m.Add(BuffManager::RUNE_ICON, {0, 0}));
    // Without a current rune the panel falls back to the row's name and, as the journal's
    // description is empty, to the row's description.
    LocalData::cache->runes->cur = nullptr;
    rune.ShowInfo();
    EXPECT_EQ(Title(), name);
    EXPECT_EQ(Body(), desc);

    LocalData::cache->runes->cur = std::make_shared<NamedRune>("Ember Rune", "Burns on.");
    rune.ShowInfo();
    EXPECT_EQ(Title(), "Ember Rune");
    EXPECT_EQ(Body(), "Burns on.");
}

TEST_F(BuffIconTest, InAChallengeTheRuneIconListsTheStashRunes) {
    Enter(BattleType::Challenge, std::nullopt, battletest::MAELIS);
    if (Root().type() != BattleType::Challenge) GTEST_SKIP() << "waits for BattleRoot::Init to set the mode";
    // The body joins one line per stash rune in list order: the coloured name in brackets, then
    // the description, then a line break, also after the last one. The title stays the row's name,
    // unlike outside a challenge, where the current rune gives it.
    LocalData::stash->runes = {std::make_shared<NamedRune>("A", "one."), std::make_shared<NamedRune>("B", "two.")};
    BuffIcon& rune = IconOf(Root().buffMgr.Add(BuffManager::RUNE_ICON, {0, 0}));
    rune.ShowInfo();
    EXPECT_EQ(Title(), ConfigRead::Get<std::string>("BUFF表", BuffManager::RUNE_ICON, "name"));
    EXPECT_EQ(Body(), "<color=#E3B516>「A」</color>one.\n<color=#E3B516>「B」</color>two.\n");
}

}  // namespace
