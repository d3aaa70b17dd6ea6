/*
 * Brings up the game scene for each test, swaps the controller's outward seams for recorders, and
 * gives shortcuts to build cards and drive a battle. SetUp finds the controller, and the accessors
 * and screen helpers then reach through it without a null check. A test usually calls Enter to
 * hand over mode, cards and role, then Start to run frames until input opens. The card makers and
 * the seed helper are static and need no controller.
 */
#include "BattleFixture.h"

#include "battle/entry/BattleEnter.h"
#include "foundation/context/GameContext.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Scene.h"
#include "scene/GameScene.h"
#include "scene/SceneNames.h"
#include "support/TestWorld.h"

namespace battletest {

void BattleFixture::SetUp() {
    GameScene::Load();
    engine::FrameLoop::RunInstant(3);
    _root = BattleRoot::inst;
    ASSERT_NE(_root, nullptr) << "the game scene has no battle controller";

    // The recorders are components of a scene object, so the fixture keeps plain pointers and
    // deletes none of them.
    engine::SceneObject* seams = engine::Scene::Create("test_seams");
    map = seams->AddComponent<RecordingDungeonMap>();
    practiceMap = seams->AddComponent<RecordingPracticeMapUI>();
    challenge = seams->AddComponent<RecordingChallengeUI>();
    seedSetting = seams->AddComponent<RecordingSeedSettingUI>();
    _root->mapComp = map;
    _root->practiceMapUI = practiceMap;
    _root->challengeUI = challenge;
    _root->seedSettingUI = seedSetting;
    // Seeded last, so draws made while loading cannot shift the counter a test begins with.
    Seed(FIXED_SEED);
}

void BattleFixture::TearDown() { _root = nullptr; }

RootPreset& BattleFixture::Preset() const { return *_root->preset.Get(); }

// at() throws on a bad index; -1 becomes a huge size_t and throws too.
Card& BattleFixture::Slot(int i) const { return *_root->cards.at(static_cast<size_t>(i)).Get(); }

void BattleFixture::ShowScreen() {
    if (engine::SceneObject* screen = _root->Owner()->Find(SceneNames::BATTLE_VIEW)) screen->SetActive(true);
}

CardDataPtr BattleFixture::Monster(int id) {
    auto card = std::make_shared<CardData>();
    card->Init(id, true, CardType::魔物, 0);
    card->hp = card->hpTotal;
    return card;
}

CardDataPtr BattleFixture::Item(int id) {
    auto card = std::make_shared<CardData>();
    card->Init(id, false, ConfigRead::Get<CardType>("道具表", id, "类型"), 0);
    card->hp = 1;
    return card;
}

std::vector<CardDataPtr> BattleFixture::Cards(std::vector<int> ids) {
    std::vector<CardDataPtr> out;
    // 10301 becomes a monster, 200001 an item; 100000 itself counts as an item.
    for (int id : ids) out.push_back(id < 100000 ? Monster(id) : Item(id));
    return out;
}

void BattleFixture::Enter(BattleType type, std::optional<std::vector<CardDataPtr>> cards, int role,
                          Config::LvConfig* config, int monsterCell, int monsterKind, int stamina) {
    BattleEnter::Init(type, config, std::move(cards), role, monsterCell, monsterKind, stamina);
}

void BattleFixture::Start(int frames) {
    ShowScreen();
    _root->BattleStart();
    _root->OnNoticeEnd();
    // Stops once both flags are clear. The default 60 frames of 0.1 s cap the wait at 6 simulated
    // seconds, and running out reports no failure.
    for (int i = 0; i < frames && (_root->guiBlock || _root->blockClick); ++i) Frames(1);
}

void BattleFixture::Frames(int n, float dt) { testsupport::Frames(n, dt); }

void BattleFixture::Seed(int counter) { GameContext::ramSeed = counter; }

}  // namespace battletest
