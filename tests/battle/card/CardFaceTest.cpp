// The board card's face: panels, identity and attribute lines, the attack and
// chest cost colours, the flip, the value animations, the kind info with its
// first-sight records, and what the terminal shows of a card.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/BattleFixture.h"
#include "battle/card/CardAttrs.h"
#include "battle/round/DealWorld.h"
#include "battle/control/BattleSceneNames.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiState.h"

using namespace battletest;

namespace {

// Drives real board cards through their display methods and reads back the texts, colours and
// active flags they leave on the scene. A test usually loads a monster or item into a slot, calls
// one display method, then steps frames until the routine or flip should be over and looks at the
// face again. What changes at once is checked before the first frame, and what is animated is
// checked after it. The kind info tests also compare the stash in memory with the stash as stored
// in the settings.
constexpr int ALPHA_STAG = 10304;  // an elite beast
constexpr int SPIKE_PIT = 11501;   // a trap monster
constexpr int SILVER_COFFER = 30002;

// The screen and one frame come before the fighter is put in, so each test starts from a battle
// that is already showing, with a fighter whose keys it can set.
class CardFace : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ShowScreen();
        Frames(1);
        dealtest::PutFighter(Root());
    }
    // Hands out the live text component, so a test can fetch it once and read it again after later
    // frames.
    static engine::Text* FaceText(Card& c, const std::string& panel, const std::string& key) {
        return c.texts.get(panel)->Get(key);
    }
    // An empty reference counts as hidden. Only the object's own flag is read, so a hidden parent
    // goes unnoticed here.
    static bool Shown(const engine::ObjectRef& o) { return o && o->ActiveSelf(); }
    // Runs a card's routine on the card until it ends.
    static bool RunOn(Card& c, engine::Routine r, int frames = 60) {
        engine::RoutineHandle h = engine::Routines::Start(c.Owner(), std::move(r));
        for (int i = 0; i < frames && engine::Routines::IsRunning(h); ++i) Frames(1);
        return !engine::Routines::IsRunning(h);
    }
    // Reads what was last written to the settings, not LocalData::stash. A change made only in
    // memory therefore does not appear here, which is how a test can tell whether a save took
    // place.
    static nlohmann::json StoredStash() { return nlohmann::json::parse(engine::Settings::GetString(LocalData::STASH_KEY)); }
};

// The wolf and the stag share a panel and a kind and differ only in the elite mark, so the mark
// has to come from the card's data and not from the panel.
TEST_F(CardFace, ExactlyTheNamedPanelShowsWithTheCardsNameKindAndEliteMark) {
    struct Case {
        CardDataPtr card;
        const char* panel;
        const char* name;
        const char* kind;
        bool elite;
    };
    for (const Case& c : {Case{Monster(MOOR_WOLF), "monster_elite", "Moor Wolf", "Beasts", false},
                          Case{Monster(ALPHA_STAG), "monster_elite", "Alpha Stag", "Beasts", true},
                          Case{Monster(SPIKE_PIT), "monster", "Spike Pit", "Snares", false},
                          Case{Monster(SILVER_COFFER), "box", "Silver Coffer", "Coffers", false},
                          Case{Item(HEDGE_KNIFE), "weapon", "Hedge Knife", "One-handed", false},
                          Case{Item(POULTICE), "heal_single", "Poultice", "Sundry", false}}) {
        SCOPED_TRACE(c.name);
        Card& slot = Slot(0);
        dealtest::Load(slot, c.card);
        slot.ShowPanel(c.panel);
        // The same slot serves all the cases, so the panel of the case before must have been
        // switched off: after the stag, "monster_elite" has to vanish when the pit asks for
        // "monster".
        for (const auto& [key, panel] : slot.panels) EXPECT_EQ(panel->ActiveSelf(), key == c.panel) << key;
        EXPECT_EQ(FaceText(slot, "card", "name")->text, c.name);
        EXPECT_EQ(FaceText(slot, "card", "kind")->text, c.kind);
        EXPECT_EQ(FaceText(slot, "card", "elite")->Owner()->ActiveSelf(), c.elite);
    }
}

TEST_F(CardFace, TheAttributeLineListsWhatIsAboveZeroInItsOrder) {
    // Starts from a default record and lets the case fill in a few fields. The expected lines rely
    // on the untouched fields not being above zero.
    auto record = [](CardType type, auto set) {
        CardData d;
        d.type = type;
        set(d);
        return d;
    };
    struct Case {
        CardData data;
        bool monster;
        std::string line;
    };
    // Fractions print as percentages and keep a needed decimal, so 0.125 reads 12.5%. The item
    // rows also pin what is left out: the weapon's attack of 4 and the shield's defence of 3 are
    // missing from their lines, though the shield does list its attack. A healing item lists
    // nothing, even with a defence of 2.
    const Case cases[] = {
        {record(CardType::魔物,
                [](CardData& d) {
                    d.crit = 0.1f;
                    d.sunder = 2;
                    d.def = 3;
                }),
         true, "暴击+10%/破甲+2/护甲+3"},
        {record(CardType::魔物,
                [](CardData& d) {
                    d.dodge = 0.15f;
                    d.storm = 1;
                }),
         true, "闪避+15%/猛攻+1"},
        {record(CardType::魔物, [](CardData&) {}), true, ""},
        {record(CardType::武器,
                [](CardData& d) {
                    d.crit = 0.05f;
                    d.accurate = 0.125f;
                    d.block = 1;
                    d.def = 2;
                    d.damage = 4;
                }),
         false, "暴击+5%/精准+12.5%/招架+1/护甲+2"},
        {record(CardType::盾牌,
                [](CardData& d) {
                    d.healRound = 2;
                    d.curse = 1;
                    d.damage = 1;
                    d.def = 3;
                }),
         false, "恢复+2/诅咒+1/攻击+1"},
        {record(CardType::治疗, [](CardData& d) { d.def = 2; }), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The formatter is checked by itself first, so a failure here points at the text and a
        // failure below points at the card that shows it.
        EXPECT_EQ(c.monster ? CardAttrs::MonsterLine(c.data) : CardAttrs::ItemLine(c.data), c.line);
        Card& slot = Slot(0);
        // The record is put on the card by hand instead of through Load, so isMon has to be set as
        // well before ResetAttrs picks the monster or the item line.
        slot.cardData = std::make_shared<CardData>(c.data);
        slot.isMon = c.monster;
        slot.ResetAttrs();
        EXPECT_EQ(slot.textAttr->text, c.line);
        // At most one background shows, and none for an empty line. The empty monster row follows
        // a filled one on the same slot, so the background must be switched off again and not
        // merely left alone.
        EXPECT_EQ(Shown(slot.attrBgMons), c.monster && !c.line.empty());
        EXPECT_EQ(Shown(slot.attrBgItem), !c.monster && !c.line.empty());
    }
}

// The wolf's attack of 2 and the addition of 3 are shown as one sum, 5. The colour goes to the
// attack text of both monster panels, whichever of them is in use.
TEST_F(CardFace, TheAttackNumberAndTheChestCostTakeTheirColours) {
    Card& slot = Slot(0);
    dealtest::Load(slot, Monster(MOOR_WOLF));
    slot.damageAddit = 3;
    slot.ResetAtkNum(true);
    EXPECT_EQ(FaceText(slot, "monster_elite", "val")->text, "5");
    EXPECT_EQ(FaceText(slot, "monster_elite", "val")->color, slot.weakColor);
    EXPECT_EQ(FaceText(slot, "monster", "val")->color, slot.weakColor);
    dealtest::Load(slot, Monster(SPIKE_PIT));
    slot.ResetAtkNum(false);
    EXPECT_EQ(FaceText(slot, "monster", "val")->text, "2") << "a trap monster shows its attack alone";
    EXPECT_EQ(FaceText(slot, "monster_elite", "val")->color, slot.norColor);

    // A silver coffer costs three keys.
    dealtest::Load(slot, Monster(SILVER_COFFER));
    // Two and three lie on either side of the cost, so exactly three keys must already count as
    // enough.
    for (int keys : {2, 3}) {
        Fighter().keys = keys;
        slot.ResetBoxCostColor();
        // The components are bytes brought into the range 0 to 1: red while keys are short, pale
        // once they suffice.
        Rgba want = keys < 3 ? Rgba{217 / 255.f, 0, 12 / 255.f, 1} : Rgba{215 / 255.f, 207 / 255.f, 186 / 255.f, 1};
        EXPECT_EQ(FaceText(slot, "box", "cost")->color, want) << keys << " keys";
    }
}

TEST_F(CardFace, AFlipTurnsAFaceUpCardDownAndAFaceDownCardBackUpToZero) {
    Card& slot = Slot(0);
    dealtest::Load(slot, Monster(MOOR_WOLF));
    int ends = 0;
    slot.Turn(0, false, [&] { ++ends; });
    // Both flags are up as soon as Turn returns, before any frame, so other code can see the flip
    // from its first moment.
    EXPECT_TRUE(slot.onAnim && slot.onTurn);
    Frames(6);
    EXPECT_FLOAT_EQ(slot.Owner()->LocalEulerAngles().y, 180);
    EXPECT_FALSE(slot.onAnim || slot.onTurn);
    EXPECT_EQ(ends, 1);

    // Back up: it ends at 0 and shows the badge of a kind never seen.
    slot.Turn(0, false, [&] { ++ends; });
    Frames(6);
    // All three axes are compared exactly, so the way back has to finish on a plain zero rotation.
    EXPECT_EQ(slot.Owner()->LocalEulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_EQ(ends, 2);
    // Nothing in this test has called ShowInfo for the kind, so its badge is still due once the
    // face is up.
    EXPECT_TRUE(Shown(slot.featNew));
}

TEST_F(CardFace, AFlipWaitsForTheFogToClearAndForItsDelay) {
    Card& slot = Slot(0);
    dealtest::Load(slot, Monster(MOOR_WOLF));
    // The effect is a sibling of the card, not a child. The card knows it only through fogOut, and
    // the flip waits until that object is destroyed.
    engine::SceneObject* fogFx = engine::Scene::Create("fog_out", slot.Owner()->Parent());
    slot.fogOut = fogFx;
    slot.Turn(0.3f, false);
    Frames(5);
    EXPECT_FLOAT_EQ(slot.Owner()->LocalEulerAngles().y, 0) << "the fog is still dispersing";
    engine::Scene::Destroy(fogFx);
    // The 0.3 s delay starts once the fog is gone and not at the call to Turn, so the card is
    // still at 0 here although eight frames have passed since then.
    Frames(3);
    EXPECT_FLOAT_EQ(slot.Owner()->LocalEulerAngles().y, 0) << "the delay has not passed";
    Frames(10);
    EXPECT_FLOAT_EQ(slot.Owner()->LocalEulerAngles().y, 180);
}

// The new values are absolute, not differences. They reach the card and its record at once, while
// the numbers on the face follow over the next frames.
TEST_F(CardFace, ChangingHitPointsAndAttackShowsWhatChanged) {
    Card& slot = Slot(0);
    dealtest::Load(slot, Monster(MOOR_WOLF));  // 4 hp, attack 2
    slot.ShowPanel("monster_elite");
    engine::Text* hp = FaceText(slot, "monster_elite", "hp");
    engine::Text* atk = FaceText(slot, "monster_elite", "val");

    // Nothing to change: the routine ends at once and never shows the outline.
    EXPECT_TRUE(RunOn(slot, slot.ChangeHpDamage(4, 2, 0.5f), 0));
    EXPECT_FALSE(Shown(slot.waitForPickOutline));

    // From 4 to 3 hit points gives the figure -1, and from attack 2 to 5 gives 3 without a plus
    // sign. The gain figures of SetHpAdd and SetDamageAddit do carry one.
    engine::RoutineHandle h = engine::Routines::Start(slot.Owner(), slot.ChangeHpDamage(3, 5, 0.2f));
    EXPECT_EQ(slot.hp, 3);
    EXPECT_EQ(slot.damage, 5);
    EXPECT_EQ(slot.cardData->hp, 3);
    EXPECT_EQ(slot.cardData->damage, 5);
    Frames(3);
    EXPECT_TRUE(Shown(slot.waitForPickOutline));
    // The figures read the differences, unsigned as they come.
    ASSERT_EQ(hp->Owner()->ChildCount(), 1u);
    // The figure is a child of the number it belongs to, so each change is looked up under its own
    // text.
    EXPECT_EQ(hp->Owner()->Child(0)->GetComponentInChildren<engine::Text>(true)->text, "-1");
    EXPECT_EQ(atk->Owner()->Child(0)->GetComponentInChildren<engine::Text>(true)->text, "3");
    // One and a half seconds in small steps, enough for the figures and the outline to finish.
    Frames(150, 0.01f);
    EXPECT_FALSE(engine::Routines::IsRunning(h));
    EXPECT_EQ(hp->text, "3");
    EXPECT_EQ(atk->text, "5");
    EXPECT_FALSE(Shown(slot.waitForPickOutline));
}

// Before the swap the card stands for 4 hit points and an attack of 2 + 1 = 3; afterwards it shows
// 3 and 4.
TEST_F(CardFace, ASwapHidesTheNewValuesBehindTheOldOnesForHalfASecond) {
    Card& slot = Slot(0);
    dealtest::Load(slot, Monster(MOOR_WOLF));
    slot.ShowPanel("monster_elite");
    slot.damageAddit = 1;
    engine::Text* hp = FaceText(slot, "monster_elite", "hp");
    engine::Text* atk = FaceText(slot, "monster_elite", "val");
    // The old values appear as extra objects beside the numbers under their shared parent. The
    // count taken here shows later that two were added and that both were removed again.
    size_t before = hp->Owner()->Parent()->ChildCount();

    engine::RoutineHandle h = engine::Routines::Start(slot.Owner(), slot.ChangeHpDamage(4, 3, 3, 4, 0));
    EXPECT_EQ(slot.damageAddit, 0);
    Frames(2);
    EXPECT_FALSE(hp->Owner()->ActiveSelf());
    EXPECT_FALSE(atk->Owner()->ActiveSelf());
    ASSERT_EQ(hp->Owner()->Parent()->ChildCount(), before + 2);
    Frames(5);
    EXPECT_TRUE(hp->Owner()->ActiveSelf() && atk->Owner()->ActiveSelf());
    EXPECT_EQ(hp->text, "3");
    EXPECT_EQ(atk->text, "4");
    EXPECT_EQ(hp->Owner()->Parent()->ChildCount(), before) << "the old values are gone";
    // The outline outlasts the exchange of the numbers and goes only when the routine ends.
    EXPECT_TRUE(Shown(slot.waitForPickOutline));
    Frames(9);
    EXPECT_FALSE(engine::Routines::IsRunning(h));
    EXPECT_FALSE(Shown(slot.waitForPickOutline));
}

TEST_F(CardFace, GrowingHitPointsOrAttackShowsTheGainAndCountsUp) {
    Card& slot = Slot(0);
    dealtest::Load(slot, Monster(MOOR_WOLF));
    slot.ShowPanel("monster_elite");
    engine::Text* hp = FaceText(slot, "monster_elite", "hp");
    engine::Text* atk = FaceText(slot, "monster_elite", "val");
    // Gives both numbers a known start, from which they have to reach 4 + 2 = 6 and 2 + 3 = 5.
    hp->text = "4";
    atk->text = "2";
    engine::Image* addit = slot.imgs.Get("img_addit");

    // The two routines overlap on one card and share the outline, so it may stay hidden at the end
    // only if neither leaves it on.
    engine::Routines::Start(slot.Owner(), slot.SetHpAdd(2, 0, true));
    engine::Routines::Start(slot.Owner(), slot.SetDamageAddit(3, 0.3f, 0, true));
    EXPECT_EQ(slot.hp, 6) << "the hit points rise at once";
    EXPECT_EQ(slot.damage, 5);
    EXPECT_EQ(slot.cardData->damage, 5);
    EXPECT_TRUE(addit->Owner()->ActiveSelf());
    EXPECT_EQ(hp->Owner()->Child(0)->GetComponentInChildren<engine::Text>(true)->text, "+2");
    EXPECT_EQ(atk->Owner()->Child(0)->GetComponentInChildren<engine::Text>(true)->text, "+3");
    Frames(100, 0.01f);
    EXPECT_EQ(hp->text, "6");
    EXPECT_EQ(atk->text, "5");
    EXPECT_FALSE(addit->Owner()->ActiveSelf());
    EXPECT_FALSE(Shown(slot.waitForPickOutline));
    // The gain figures live longer than the counting, so they get frames of their own before the
    // children are counted.
    Frames(10);
    EXPECT_EQ(hp->Owner()->ChildCount(), 0u) << "the gain figures leave by themselves";
}

// Slots 0 and 2 hold the same kind and slot 1 another, so one look must clear two badges across
// the board and leave the third.
TEST_F(CardFace, TheFirstLookAtAKindRecordsItSavesOnceAndClearsItsBadges) {
    dealtest::Load(Slot(0), Monster(MOOR_WOLF));
    dealtest::Load(Slot(1), Monster(BOG_JELLY));
    dealtest::Load(Slot(2), Monster(MOOR_WOLF));
    for (int i = 0; i < 3; ++i) Slot(i).ResetFeatNew();
    ASSERT_TRUE(Shown(Slot(0).featNew) && Shown(Slot(1).featNew) && Shown(Slot(2).featNew));

    Slot(0).ShowInfo();
    EXPECT_EQ(StoredStash()["featUnlock"], nlohmann::json::array({static_cast<int>(MonsterType::野兽种)}));
    EXPECT_FALSE(Shown(Slot(0).featNew));
    EXPECT_FALSE(Shown(Slot(2).featNew));
    EXPECT_TRUE(Shown(Slot(1).featNew)) << "another kind stays new";

    engine::SceneObject* page = GameContext::inst->canvasBig->Find(BattleSceneNames::INFO_PAGE);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Parent()->ActiveInHierarchy());
    EXPECT_EQ(page->Find(BattleSceneNames::INFO_TITLE)->GetComponent<engine::Text>()->text, "Beasts");
    // rfind with position 0 can match only at the start, so this tests the beginning of the text
    // and leaves the rest free.
    EXPECT_EQ(page->Find(BattleSceneNames::INFO_BODY)->GetComponent<engine::Text>()->text.rfind("Pack hunters.", 0), 0u);

    // A second look saves nothing: what changed since in memory stays unsaved.
    LocalData::stash->featUnlock.insert(MonsterType::虫种);
    Slot(2).ShowInfo();
    // A second save would have written the insect kind too, and the array would hold two entries.
    EXPECT_EQ(StoredStash()["featUnlock"], nlohmann::json::array({static_cast<int>(MonsterType::野兽种)}));
}

TEST_F(CardFace, TheKindInfoSaysWhenAKindsTraitsAreOff) {
    Root().buffMgr.forbid = MonsterType::野兽种;
    dealtest::Load(Slot(0), Monster(MOOR_WOLF));
    dealtest::Load(Slot(1), Item(HEDGE_KNIFE));
    DEALTEST_WAITS_FOR(Root().buffMgr.IsForbid(MonsterType::野兽种), "BuffManager::IsForbid");
    engine::Text* title =
        GameContext::inst->canvasBig->Find(BattleSceneNames::INFO_PAGE)->Find(BattleSceneNames::INFO_TITLE)
            ->GetComponent<engine::Text>();
    Slot(0).ShowInfo();
    EXPECT_EQ(title->text, "Beasts（已禁用）");
    // Both cards write to the same title text, so the suffix left by the wolf has to disappear as
    // well.
    Slot(1).ShowInfo();
    EXPECT_EQ(title->text, "One-handed") << "an item kind has no traits to switch off";
}

// With the trait switch off the wolf shows no info, spent or not, while the trap monster still
// does.
TEST_F(CardFace, NoKindInfoForASpentCardNorForAMonsterWhileTraitsAreOff) {
    engine::SceneObject* panel = GameContext::inst->canvasBig->Find(BattleSceneNames::INFO_PANEL);
    Root().mFeatSwitch = false;
    struct Case {
        int id;
        bool spent;
        bool shows;
    };
    for (const Case& c : {Case{MOOR_WOLF, true, false}, Case{MOOR_WOLF, false, false}, Case{SPIKE_PIT, false, true}}) {
        SCOPED_TRACE(c.id);
        // The cases share one panel, so it is closed by hand first; otherwise one opened earlier
        // could pass for this case's answer.
        panel->SetActive(false);
        dealtest::Load(Slot(0), Monster(c.id));
        // Load sets the card type anew, so the card can be marked as spent only after it.
        if (c.spent) Slot(0).cardType = CardType::Used;
        Slot(0).ShowInfo();
        EXPECT_EQ(panel->ActiveSelf(), c.shows);
    }
}

TEST_F(CardFace, InTheTerminalACardFaceDownOrUnderFogHidesItsFace) {
    Card& slot = Slot(0);
    dealtest::Load(slot, Monster(MOOR_WOLF));
    slot.ShowPanel("monster_elite");
    engine::SceneObject* name = FaceText(slot, "card", "name")->Owner();
    engine::SceneObject* cover = slot.Owner()->Find("txt_cover");
    ASSERT_NE(cover, nullptr);
    struct Case {
        float angle;
        bool fog;
        const char* says;  // empty: the face shows
    };
    // An angle of 120 already counts as face down, and face down wins over fog. The last case
    // repeats the first to show that the face returns once both causes are gone.
    for (const Case& c : {Case{0, false, ""}, Case{180, false, "Face down"}, Case{0, true, "Hidden by fog"},
                          Case{120, true, "Face down"}, Case{0, false, ""}}) {
        SCOPED_TRACE(testing::Message() << c.angle << (c.fog ? " fog" : ""));
        slot.Owner()->SetLocalEulerAngles({0, c.angle, 0});
        slot.fog->SetActive(c.fog);
        // Angle and fog are set directly on the objects, and the card takes a frame to bring its
        // cover in line with them.
        Frames(1);
        EXPECT_EQ(engine::UiState::Shown(name), std::string(c.says).empty());
        EXPECT_EQ(engine::UiState::Shown(cover), !std::string(c.says).empty());
        if (cover->ActiveSelf()) {
            EXPECT_EQ(cover->GetComponent<engine::Text>()->text, c.says);
        }
    }
}

}  // namespace
