// The buff list's rules: adding (new, refused, refreshed, stacked, replaced by
// group, resident, permanent), the ending of buffs with their removal hook run
// exactly once whichever way they end, the round pass, the counters of
// invincibility and violence with their markers, and the modifiers' reset.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/buffs/BuffTestKit.h"
#include "battle/buffs/BuffIcon.h"
#include "battle/buffs/BuffManager.h"
#include "battle/card/Card.h"
#include "foundation/context/GameContext.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Image.h"
#include "support/TestWorld.h"

namespace {

using Buffs::BuffPtr;
using bufftest::Journal;

// Rows of the tests: a and a2 share a group; the others have their own.
const std::vector<bufftest::RowSpec> ROWS = {
    {.id = "tb_a", .rounds = 3, .group = 501},
    {.id = "tb_a2", .rounds = 4, .group = 501},
    {.id = "tb_stack", .rounds = -1, .group = 502, .stacks = true},
    {.id = "tb_res", .rounds = 3, .group = 503, .resident = true},
    {.id = "tb_debuff", .rounds = 3, .group = 504, .debuff = true},
    {.id = "tb_debuff2", .rounds = -1, .group = 505, .debuff = true},
    {.id = "tb_one", .rounds = 1, .group = 506},
    {.id = "tb_two", .rounds = 2, .group = 507},
    {.id = "tb_perm", .rounds = -1, .group = 508},
};

// Runs the buff manager with recording effects, so a test can check three things after a step: the
// buffs listed, the hooks that ran and the icons on the panel.
class BuffList : public battletest::BattleFixture {
public:
    // The cases' steps reach the fixture through a reference.
    using BattleFixture::Root;

protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The counters of invincibility and violence add their markers as ordinary buffs, so the
        // markers need a recording effect too for their hooks to reach the journal.
        std::vector<std::string> ids = {BuffManager::INVINCIBLE_MARKER, BuffManager::VIOLENT_MARKER};
        for (const auto& r : ROWS) {
            bufftest::AddRow(r);
            ids.push_back(r.id);
        }
        effects = std::make_unique<bufftest::ScopedEffects>(&journal, ids);
    }
    void TearDown() override {
        effects.reset();
        BattleFixture::TearDown();
    }

public:
    BuffManager& Mgr() { return Root().buffMgr; }
    // The value goes into the first component of the pair. Without a round argument the row's
    // duration applies. The result is null both for a refused add and for one that refreshed or
    // stacked a listed buff.
    BuffPtr Add(const std::string& id, float val = 1, std::optional<int> round = std::nullopt) {
        return Mgr().Add(id, Vec2{val, 0}, round);
    }
    // "id round val layer" per listed buff, in list order.
    std::string Listed() const {
        // For example, "tb_a 3 2 1" is tb_a with 3 rounds left, value 2 and layer 1. The value is
        // cut to a whole number, so a fraction does not show here.
        std::string s;
        for (const BuffPtr& b : Root().buffs)
            s += (s.empty() ? "" : ", ") + b->id.value_or("?") + " " + std::to_string(b->round) + " " +
                 std::to_string(static_cast<int>(b->val)) + " " + std::to_string(b->layer);
        return s;
    }
    // Gives the first buff with the id, or null. A buff that has ended but is not yet swept is
    // still found, which the case of the finished buff relies on.
    BuffPtr Find(const std::string& id) const {
        for (const BuffPtr& b : Root().buffs)
            if (b->id == id) return b;
        return nullptr;
    }
    // Destroyed objects stay among the panel's children until the scene flushes them. Those
    // already marked are left out, so the count is right straight after a removal.
    size_t IconCount() const {
        size_t n = 0;
        for (engine::SceneObject* o : Preset().buffsPanel->Children())
            if (!o->IsDestroying()) ++n;
        return n;
    }

    Journal journal;
    std::unique_ptr<bufftest::ScopedEffects> effects;
};

// One add rule: before prepares the list, act is the step under test, and the other fields say
// what act must return, leave listed and run as hooks.
struct AddCase {
    const char* name;
    std::function<void(BuffList&)> before;
    std::function<BuffPtr(BuffList&)> act;
    // False covers a refusal as well as a refresh; listed and hooks tell the two apart, since a
    // refresh leaves the buff listed and runs its refresh hook.
    bool returned;
    const char* listed;  // after the act
    const char* hooks;   // the hooks the act ran
};

TEST_F(BuffList, AddRules) {
    auto nothing = [](BuffList&) {};
    const std::vector<AddCase> cases = {
        {"new", nothing, [](BuffList& t) { return t.Add("tb_a", 2); }, true, "tb_a 3 2 1", "create tb_a|refresh tb_a"},
        {"the caller's duration of 1 is refused", nothing, [](BuffList& t) { return t.Add("tb_a", 2, 1); }, false, "",
         ""},
        {"the table's duration of 1 is refused", nothing, [](BuffList& t) { return t.Add("tb_one"); }, false, "", ""},
        {"two rounds", nothing, [](BuffList& t) { return t.Add("tb_two"); }, true, "tb_two 2 1 1",
         "create tb_two|refresh tb_two"},
        {"permanent", nothing, [](BuffList& t) { return t.Add("tb_perm"); }, true, "tb_perm -1 1 1",
         "create tb_perm|refresh tb_perm"},
        {"gainRoundAdd lengthens a beneficial buff", [](BuffList& t) { t.Mgr().gainRoundAdd = 2; },
         [](BuffList& t) { return t.Add("tb_a"); }, true, "tb_a 5 1 1", "create tb_a|refresh tb_a"},
        {"gainRoundAdd leaves a debuff", [](BuffList& t) { t.Mgr().gainRoundAdd = 2; },
         [](BuffList& t) { return t.Add("tb_debuff"); }, true, "tb_debuff 3 1 1", "create tb_debuff|refresh tb_debuff"},
        {"gainRoundAdd leaves a permanent buff", [](BuffList& t) { t.Mgr().gainRoundAdd = 2; },
         [](BuffList& t) { return t.Add("tb_perm"); }, true, "tb_perm -1 1 1", "create tb_perm|refresh tb_perm"},
        {"gainRoundAdd does not rescue a duration of 1", [](BuffList& t) { t.Mgr().gainRoundAdd = 2; },
         [](BuffList& t) { return t.Add("tb_one"); }, false, "", ""},
        {"refresh replaces the value and resets the rounds",
         [](BuffList& t) {
             t.Add("tb_a", 2);
             // One use takes the rounds from 3 to 2, so the 3 expected after the refresh proves a
             // reset and not just an untouched counter.
             t.Find("tb_a")->AftOnUse();
         },
         [](BuffList& t) { return t.Add("tb_a", 7); }, false, "tb_a 3 7 1", "refresh tb_a"},
        {"stacking raises the layer and keeps the value", [](BuffList& t) { t.Add("tb_stack", 2); },
         [](BuffList& t) { return t.Add("tb_stack", 9); }, false, "tb_stack -1 2 2", "refresh tb_stack"},
        {"refresh replaces nothing of the group", [](BuffList& t) { t.Add("tb_a2"); },
         [](BuffList& t) { return t.Add("tb_a2"); }, false, "tb_a2 4 1 1", "refresh tb_a2"},
        {"group replacement ends the listed buff before the new one is made",
         [](BuffList& t) {
             // A buff of another group, which must survive the replacement and keep its place at
             // the front.
             t.Add("tb_perm");
             t.Add("tb_a");
         },
         [](BuffList& t) { return t.Add("tb_a2", 5); }, true, "tb_perm -1 1 1, tb_a2 4 5 1",
         "remove tb_a|create tb_a2|refresh tb_a2"},
        {"a resident buff uses its first round at once", nothing, [](BuffList& t) { return t.Add("tb_res"); }, true,
         "tb_res 2 1 1", "create tb_res|use tb_res|refresh tb_res"},
        {"a resident buff's refresh uses a round", [](BuffList& t) { t.Add("tb_res"); },
         [](BuffList& t) { return t.Add("tb_res"); }, false, "tb_res 2 1 1", "use tb_res|refresh tb_res"},
        {"a debuff is refused under invincibility", [](BuffList& t) { t.Mgr().invincible(1); },
         [](BuffList& t) { return t.Add("tb_debuff"); }, false, "buff10038 -1 0 1", ""},
        {"invincibility ends the listed debuffs",
         [](BuffList& t) {
             // The beneficial buff stands between two debuffs, so the removal has to go on past a
             // buff it keeps. The hooks expected below show the marker being made before the
             // debuffs end.
             t.Add("tb_debuff");
             t.Add("tb_a");
             t.Add("tb_debuff2");
         },
         [](BuffList& t) {
             t.Mgr().invincible(1);
             // The setter hands back no buff, so the marker is looked up to give the case a
             // result.
             return t.Find(BuffManager::INVINCIBLE_MARKER);
         },
         true, "tb_a 3 1 1, buff10038 -1 0 1",
         "create buff10038|refresh buff10038|remove tb_debuff|remove tb_debuff2"},
        {"a buff finished but not yet swept is not refreshed: a new one is made",
         [](BuffList& t) {
             t.Add("tb_two", 2);
             // The first use leaves 1 round, the second ends the buff. The add that follows must
             // then create a buff with value 6 instead of refreshing the ended one.
             t.Find("tb_two")->AftOnUse();
             t.Find("tb_two")->AftOnUse();  // its last round: ended, still listed
         },
         [](BuffList& t) { return t.Add("tb_two", 6); }, true, "tb_two 2 6 1", "create tb_two|refresh tb_two"},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing at the start also resets what the last case left in the manager, such as
        // gainRoundAdd at 2 or an invincibility count, which would change this case's result.
        Mgr().Clear();
        journal.lines.clear();
        c.before(*this);
        // Drops the lines written by the preparing steps, so hooks holds only what act caused.
        journal.lines.clear();
        BuffPtr got = c.act(*this);
        EXPECT_EQ(got != nullptr, c.returned);
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(journal.Joined(), c.hooks);
        EXPECT_EQ(IconCount(), Root().buffs.size()) << "one icon per listed buff";
    }
}

TEST_F(BuffList, TheRemovalHookRunsOncePerEnding) {
    // One way for buffs to end. The ids in ended are the complete set: a further removal line, or
    // a second one for the same id, fails the case.
    struct Ending {
        const char* name;
        std::function<void(BuffList&)> run;
        std::vector<std::string> ended;  // each removal hook once
        const char* listed;              // what stays
    };
    const std::vector<Ending> endings = {
        {"by rounds in the round pass",
         [](BuffList& t) {
             t.Add("tb_two");
             t.Mgr().RoundPass();
             t.Mgr().RoundPass();
             // The buff's 2 rounds are gone after the second pass; the third one shows that the
             // removal hook does not run again.
             t.Mgr().RoundPass();
         },
         {"tb_two"}, ""},
        {"by group", [](BuffList& t) { t.Add("tb_a"), t.Add("tb_a2"); }, {"tb_a"}, "tb_a2 4 1 1"},
        {"by Remove, twice",
         [](BuffList& t) {
             t.Add("tb_a");
             t.Add("tb_perm");
             t.Mgr().Remove("tb_a");
             // The id is no longer listed, so the second call must change nothing and run no hook.
             t.Mgr().Remove("tb_a");
         },
         {"tb_a"}, "tb_perm -1 1 1"},
        {"by RemoveAll of the debuffs",
         [](BuffList& t) {
             t.Add("tb_debuff");
             // Stands between the two debuffs and must be kept, while both neighbours go in the
             // same call.
             t.Add("tb_perm");
             t.Add("tb_debuff2");
             t.Mgr().RemoveAll(true);
             t.Mgr().RemoveAll(true);
         },
         {"tb_debuff", "tb_debuff2"}, "tb_perm -1 1 1"},
        {"by Clear, twice",
         [](BuffList& t) {
             t.Add("tb_a");
             t.Add("tb_stack");
             t.Add("tb_debuff2");
             t.Mgr().Clear();
             t.Mgr().Clear();
         },
         {"tb_a", "tb_stack", "tb_debuff2"}, ""},
        {"in the round pass, where one removal hook removes a buff listed after it",
         [](BuffList& t) {
             t.Add("tb_two");
             t.Add("tb_perm");
             // Changes the list while the pass is working on it. In the second pass tb_two ends,
             // and its hook removes the buff the pass would come to next; both must end once and
             // neither be missed.
             t.journal.onRemove = [&t](Buffs::Buff& b) {
                 if (b.id == "tb_two") t.Mgr().Remove("tb_perm");
             };
             t.Mgr().RoundPass();
             t.Mgr().RoundPass();
             // The callback is taken off here, or it would also run in the clearing that opens the
             // next case.
             t.journal.onRemove = {};
         },
         {"tb_two", "tb_perm"}, ""},
        {"a removal hook that removes a buff listed before it, during Clear",
         [](BuffList& t) {
             // Listed first, so the hook of tb_a takes out an earlier entry while tb_a itself is
             // being removed. The Clear at the end then finds no buff left to end a second time.
             t.Add("tb_perm");
             t.Add("tb_a");
             t.journal.onRemove = [&t](Buffs::Buff& b) {
                 if (b.id == "tb_a") t.Mgr().Remove("tb_perm");
             };
             t.Mgr().Remove("tb_a");
             t.journal.onRemove = {};
             t.Mgr().Clear();
         },
         {"tb_a", "tb_perm"}, ""},
        {"a restored buff without an icon, by rounds",
         [](BuffList& t) {
             // Put into the list by hand from a saved record, because an add would refuse a
             // duration of 1. Clone gives it its effect, and a single pass ends it with the
             // removal hook, even though there is no icon to destroy.
             Buffs::BuffRecord saved;
             saved.id = "tb_two", saved.round = 1, saved.needIcon = false;
             auto b = std::make_shared<Buffs::Buff>();
             b->Clone(saved);
             t.Root().buffs.push_back(b);
             t.Mgr().RoundPass();
         },
         {"tb_two"}, ""},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        Mgr().Clear();
        // Carries out the destructions that Clear left pending, so the case starts with a panel
        // free of old icons.
        engine::Scene::FlushDestroyed();
        journal.lines.clear();
        e.run(*this);
        for (const std::string& id : e.ended) EXPECT_EQ(journal.Count("remove " + id), 1) << id;
        int removals = 0;
        // The rfind from position 0 is a test for the prefix; the sum counts removal lines of
        // whatever id, which catches a buff ending that the case does not name.
        for (const auto& l : journal.lines) removals += l.rfind("remove ", 0) == 0;
        EXPECT_EQ(removals, static_cast<int>(e.ended.size())) << journal.Joined();
        EXPECT_EQ(Listed(), e.listed);
        EXPECT_EQ(IconCount(), Root().buffs.size()) << "the ended buffs' icons are gone";
    }
}

TEST_F(BuffList, TheRoundPassUsesEachBuffOnceAndSkipsAResidentBuffsFirstRound) {
    // The add takes the first round, from 3 to 2. The next pass skips this buff and takes tb_a
    // from 3 to 2, so both then run down together and end in the third pass.
    Add("tb_res");   // used on the spot: 2 left
    Add("tb_a");     // 3
    journal.lines.clear();
    Mgr().RoundPass();
    EXPECT_EQ(journal.Joined(), "use tb_a");
    EXPECT_EQ(Listed(), "tb_res 2 1 1, tb_a 2 1 1");
    Mgr().RoundPass();
    EXPECT_EQ(Listed(), "tb_res 1 1 1, tb_a 1 1 1");
    journal.lines.clear();
    Mgr().RoundPass();
    // Each buff is removed right after its own last use and before the next buff is used; the
    // removals are not gathered at the end of the pass.
    EXPECT_EQ(journal.Joined(), "use tb_res|remove tb_res|use tb_a|remove tb_a");
    EXPECT_EQ(Listed(), "");
    for (const BuffPtr& b : Root().buffs) EXPECT_FALSE(b->used);
}

TEST_F(BuffList, ABuffWithoutAnEffectClassIsLoggedAndNotListed) {
    // The row exists but no effect is registered under its id, so the add gets as far as making
    // the icon and then fails. That is why an icon remains without a listed buff.
    bufftest::AddRow({.id = "tb_missing", .rounds = 3, .group = 600});
    testsupport::LogCapture log;
    EXPECT_EQ(Add("tb_missing"), nullptr);
    EXPECT_TRUE(log.HasError("buff脚本：tb_missing 不存在，请通知Varnek。"));
    EXPECT_EQ(Listed(), "");
    EXPECT_EQ(IconCount(), 1u) << "its icon stays until the panel is cleared";
    EXPECT_FALSE(Mgr().Contains("tb_missing"));
    // Clear empties the panel itself and not only the icons of listed buffs, so the leftover icon
    // goes too.
    Mgr().Clear();
    EXPECT_EQ(IconCount(), 0u);

    // A row the table lacks adds nothing at all.
    EXPECT_EQ(Add("tb_no_row"), nullptr);
    EXPECT_EQ(IconCount(), 0u);
}

// Each counter drives a marker buff and a screen effect: above 0 both are on, at 0 both are off.
// The getter and the setter share a name and differ by the argument.
TEST_F(BuffList, TheCountersKeepTheirMarkersAndScreenEffectsInLine) {
    engine::SceneObject* big = GameContext::inst->canvasBig.Get();
    engine::SceneObject* wudi = big->Find(BuffManager::INVINCIBLE_EFFECT);
    engine::SceneObject* kb = big->Find(BuffManager::VIOLENT_EFFECT);
    ASSERT_TRUE(wudi && kb);
    engine::SceneObject* wudi2 = wudi->Find(BuffManager::INVINCIBLE_IMAGE2);
    auto* wudiImg = wudi->Find(BuffManager::INVINCIBLE_IMAGE)->GetComponent<engine::Image>();

    Mgr().invincible(2);
    EXPECT_EQ(Mgr().invincible(), 2);
    EXPECT_TRUE(Mgr().Contains(BuffManager::INVINCIBLE_MARKER));
    EXPECT_TRUE(wudi2->ActiveSelf());
    EXPECT_FLOAT_EQ(wudiImg->color.a, 125 / 255.f);
    Mgr().invincible(1);  // set again: the marker is refreshed, not doubled
    EXPECT_EQ(Listed(), "buff10038 -1 0 1");
    Mgr().invincible(-3);
    EXPECT_EQ(Mgr().invincible(), 0);
    EXPECT_FALSE(Mgr().Contains(BuffManager::INVINCIBLE_MARKER));
    EXPECT_FALSE(wudi2->ActiveSelf());

    // Added only now that invincibility is over, since it would have been refused before.
    Add("tb_debuff");
    Mgr().violent(3);
    EXPECT_EQ(Listed(), "tb_debuff 3 1 1, buff10037 -1 0 1") << "violence ends no debuff";
    EXPECT_TRUE(kb->Find(BuffManager::VIOLENT_IMAGE2)->ActiveSelf());
    // After violent(3) the count reads 0 and not 2: the argument replaces the count instead of
    // adding to it, and a negative one is held at 0.
    Mgr().violent(-1);
    EXPECT_EQ(Mgr().violent(), 0);
    EXPECT_EQ(Listed(), "tb_debuff 3 1 1");
    EXPECT_EQ(journal.Count("remove buff10037"), 1);
}

TEST_F(BuffList, ClearResetsEveryModifier) {
    BuffManager& m = Mgr();
    // The fields get values other than their reset values first; otherwise the checks below would
    // pass even if Clear did nothing.
    m.atkAdd = 3, m.defAdd = 2, m.critAdd = 0.5f, m.palsy = 0.2f, m.vampire = 0.1f;
    m.forbidDevil = m.forbidWorm = m.forbidIllusion = m.forbidFairy = true;
    m.forbid = MonsterType::魔王种, m.gainRoundAdd = 2, m.challengeItemProb = 1000, m.challengeDropProb = 1000;
    m.invincible(1), m.violent(1);
    // A beneficial buff, because the invincibility set just above would refuse a debuff.
    Add("tb_a");
    m.Clear();
    EXPECT_EQ(m.atkAdd, 0);
    EXPECT_EQ(m.defAdd, 0);
    EXPECT_EQ(m.critAdd, 0);
    EXPECT_EQ(m.palsy, 0);
    EXPECT_EQ(m.vampire, 0);
    EXPECT_FALSE(m.forbidDevil || m.forbidWorm || m.forbidIllusion || m.forbidFairy);
    EXPECT_EQ(m.forbid, MonsterType::None);
    EXPECT_EQ(m.gainRoundAdd, 0);
    EXPECT_EQ(m.challengeItemProb + m.challengeDropProb, 0);
    EXPECT_EQ(m.invincible() + m.violent(), 0);
    EXPECT_TRUE(Root().buffs.empty());
    EXPECT_EQ(IconCount(), 0u);
}

TEST_F(BuffList, IsForbid) {
    BuffManager& m = Mgr();
    EXPECT_TRUE(m.IsForbid(MonsterType::None)) << "None counts as switched off while forbid is None";
    EXPECT_FALSE(m.IsForbid(MonsterType::虫种));
    // Each of the four flags switches off one kind of monster. The kind checked after the loop has
    // no flag, so it can only be switched off through forbid.
    m.forbidWorm = m.forbidDevil = m.forbidIllusion = m.forbidFairy = true;
    for (MonsterType mt : {MonsterType::虫种, MonsterType::恶魔种, MonsterType::幻想种, MonsterType::童话种})
        EXPECT_TRUE(m.IsForbid(mt)) << static_cast<int>(mt);
    EXPECT_FALSE(m.IsForbid(MonsterType::野兽种));
    m.forbid = MonsterType::野兽种;
    EXPECT_TRUE(m.IsForbid(MonsterType::野兽种));
    // Once forbid names a real kind, None no longer matches it, so the result at the start of the
    // test turns round.
    EXPECT_FALSE(m.IsForbid(MonsterType::None));
}

// Buffs taken from cards: the heal and stamina buffs take their values and
// rounds from the card record.
TEST_F(BuffList, BuffsFromACard) {
    bufftest::ScopedEffects heal(&journal, {"buff10000", "buff20000", "buff10004"});
    // The share heal further down is worked out from this maximum of 50.
    Root().player = std::make_shared<Player>();
    Root().player->hpTotal = 50;
    Card& card = Slot(0);
    // Sets both the card's record and its table row to the same item, then adds without naming a
    // buff, so the id has to come from the card. The calls further down pass the id themselves.
    auto use = [&](int itemId, CardType as) {
        card.cardData = Item(itemId);
        card.config = ConfigRead::GetEntity("道具表", itemId);
        Mgr().Add(&card, as);
    };

    use(200002, CardType::治疗);  // heal (4, 3)
    EXPECT_EQ(Listed(), "buff10000 3 4 1");

    Mgr().Clear();
    testsupport::LogCapture log;
    // The same card used as another type: the manager logs an error about the configuration but
    // still adds the buff with its 4 and 3.
    use(200002, CardType::道具);
    EXPECT_TRUE(log.HasError("给道具牌配置了buff10000"));
    EXPECT_EQ(Listed(), "buff10000 3 4 1") << "still added";

    Mgr().Clear();
    card.cardData = Item(200002);
    // The item still carries its flat heal of (4, 3), yet the share wins: 0.3 × 50 = 15, for 2
    // rounds.
    card.cardData->healP = {0.3f, 2};  // 0.3 of 50 for two rounds
    Mgr().Add("buff10000", &card, CardType::治疗);
    EXPECT_EQ(Listed(), "buff10000 2 15 1");

    Mgr().Clear();
    card.cardData->healP = {};
    // With the share emptied the flat heal counts again, and its single round is too short to be
    // listed as a buff.
    card.cardData->heal = {5, 1};  // acts at once: no buff
    Mgr().Add("buff10000", &card, CardType::治疗);
    EXPECT_EQ(Listed(), "");

    // The stamina buff reads power and not heal: value 6 for 3 rounds, although the card's heal
    // still has a duration of 1.
    card.cardData->power = {6, 3};
    Mgr().Add("buff20000", &card, CardType::食物);
    EXPECT_EQ(Listed(), "buff20000 3 6 1");

    // There is no Clear before this, so the stamina buff stays listed ahead of the new one, which
    // has value 0.
    use(350001, CardType::道具);  // buff10004 for the table's 3 rounds
    EXPECT_EQ(Listed(), "buff20000 3 6 1, buff10004 3 0 1");
}

}  // namespace
