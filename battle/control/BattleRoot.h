#pragma once
// The battle controller: one component of the battle screen, registered as
// BattleRoot::inst when it is created. One battle runs at a time; each set-up
// resets the state of the one before.
//
// Its definitions are split by concern, one file each:
//   BattleRootSetup.cpp    set-up, start, restore of a challenge, the round check
//   BattleRootDisplay.cpp  the small board and display services (flips, curtain, progress bar)
//   BattleRootRound.cpp    the round advance, the deal, pool and grave, challenge rolls and save
//   BattleRootDealExtras.cpp the special monsters and traps of a deal
//   BattleRootUse.cpp      card use, escape, quitting, music, the services content calls
//   BattleRootEnd.cpp      the end of a battle and its rewards
//
// Events are engine::Event fields raised by the controller; routines run on the
// controller's object (StartRoutine) and end with it; timers it owns end with it.
// Each file keeps its helpers in its own nested struct (SetupSteps, RoundSteps,
// ...), defined in that file, so a helper reaches the private state without a
// change to this header.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/buffs/Buff.h"
#include "battle/buffs/BuffManager.h"
#include "battle/card/Card.h"
#include "battle/player/Player.h"
#include "battle/control/GuiBlock.h"
#include "battle/seams/IChallengeUI.h"
#include "battle/seams/IDungeonMap.h"
#include "battle/seams/IPracticeMapUI.h"
#include "battle/seams/ISeedSettingUI.h"
#include "battle/skills/SkillBinder.h"
#include "foundation/levels/LvConfig.h"
#include "foundation/saves/CardData.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/types/Collections.h"
#include "foundation/types/Types.h"
#include "platform/engine/Event.h"
#include "platform/engine/Instance.h"
#include "platform/engine/SceneObject.h"
#include "platform/routine/Routine.h"
#include "platform/timer/Timer.h"

class AudioTool;
class BattleNoticeUI;
class RootPreset;

class BattleRoot : public engine::Component {
public:
    static inline engine::Instance<BattleRoot> inst;

    // The number of board slots.
    static constexpr int SLOTS = 5;
    // Consecutive ready frames before the round advances (the fourth advances).
    static constexpr int PROPEL_FRAMES = 3;

    // A reward of the end of a battle: two kinds and amounts (1 crystal,
    // 3 curse debris, 4 lucky coins, 5 magic stones, 6 box debris).
    struct Rewards {
        int kind1 = 0;
        int amount1 = 0;
        int kind2 = 0;
        int amount2 = 0;
        friend bool operator==(const Rewards&, const Rewards&) = default;
    };

    // Scene references.
    std::vector<engine::Handle<Card>> cards;  // the five slots, left to right
    engine::Handle<AudioTool> audioTool;
    engine::Handle<RootPreset> preset;
    engine::Handle<BattleNoticeUI> battleNoticeUI;
    engine::Handle<IChallengeUI> challengeUI;
    engine::Handle<IPracticeMapUI> practiceMapUI;
    engine::Handle<ISeedSettingUI> seedSettingUI;
    // The dungeon board; the board stores itself here when it initialises.
    engine::Handle<IDungeonMap> mapComp;

    PlayerPtr player;
    int round = 0;  // 0 until the first card use, then 1, +1 per later advance
    int evaluateVal = 2000;
    bool onJump = false;      // an escape is under way, until the next deal ends
    bool blockClick = false;  // the board cards refuse taps (a deal or an escape runs)
    GuiBlock guiBlock;        // card and skill input locked; the round check waits
    engine::Event<> onRoundInc;      // every round advance after the start
    engine::Event<> beforeRoundInc;  // the start of every round advance
    engine::Event<> onRoundIncEnd;   // the end of every deal
    bool over = false;               // the battle has ended; cleared by BattleStart
    bool graphSkillAnimEnd = false;  // set by a graph when a skill animation ends
    engine::Event<Card*> onUseCard;
    std::vector<float> additEvaluateRatio;
    std::vector<int> additEvaluateVal;
    bool started = false;  // the player has used a card or a skill
    std::vector<Buffs::BuffPtr> buffs;
    SkillBinder skillBinder;
    BuffManager buffMgr;
    bool mFeatSwitch = true;  // monster traits work in this battle
    std::map<std::string, int> monsFeatTrigger;  // trait firings this round
    bool isOnEndGUI = false;  // the end sequence has begun
    int fever = 0;
    int triggerFeverTimes = 0;

    BattleRoot();

    // --- Set-up and start (BattleRootSetup.cpp) ---

    // Sets a battle up; called only by BattleEnter::Init.
    void Init(BattleType type, std::vector<CardDataPtr> datas, std::optional<int> playerId, int monId, int monCId,
              Config::LvConfig* config, int jumpTimes);
    // Starts the set-up battle (a graph, BattleDebug).
    void BattleStart();
    // The start routine: the first deal, then the runes' battle start and the restore.
    engine::Routine BattleStartCo();
    // The presentation the deal waits for has ended (the start, a layer notice).
    void OnNoticeEnd();
    // Marks the battle started at the first card or skill use.
    void OnBattleStart();
    // The per-frame step and the round check.
    void UpdateExt();
    void CheckPropel();
    void ResetChallengeData(bool play = false);
    // Restore of a challenge battle: before and after the first deal.
    void Load();
    void LoadAftStart();
    // Whether the challenge layer is a reward layer.
    bool IsRewardLayer() const;
    BattleType GetCurBattleType() const { return _type; }
    BattleType GetBattleType() const { return _type; }
    int GetMonId() const { return _monsterCid; }
    const std::vector<CardDataPtr>& GetAllCardData() const { return _cg; }
    // The draw pool, for content that adds or takes out cards (run runes).
    std::vector<CardDataPtr>& DrawPool() { return _cg; }
    // The mode, as the board and the fighter read it.
    BattleType type() const { return _type; }

    // --- Board and display services (BattleRootDisplay.cpp) ---

    // Every slot is spent and none animates.
    bool IsAllCardUsed() const;
    bool IsSomeCardOnAnim() const;
    // The progress bar: at once with jump, else a 0.5 s slide.
    void ResetRoundDesc(bool jump);
    void ResetAllSkillBtnCost();
    // Flips every live slot; with killed also marks them spent.
    void TurnAllCards(bool killed);
    // Flips every live slot face up, 0.3 s apart.
    void ShowAllCards();
    engine::Routine WaitAllCardAnimEnd();
    // The black curtain; `from` names the caller in the log.
    void ShowBlockBlack(const std::string& from);
    void PlaySkillGraphAnim(const std::string& evt);
    // Starts a routine owned by the controller.
    engine::RoutineHandle StartRoutine(engine::Routine routine);

    // --- Round advance and the deal (BattleRootRound.cpp) ---

    engine::Routine OnPropelGUI();
    // The deal; jump: the first deal of the battle (no round counting).
    engine::Routine Propel(bool jump);
    // The live slots' cards go back to the pool (escape, redealing skill).
    void PropelDatas();
    CardDataPtr PickOneCard(int idx);
    CardDataPtr PickOneChallengeCard(int idx, CardType type);
    CardDataPtr RamChallengeCard(CardType type);
    void PropelChallengeCard();
    void ChallengePropel();
    // Saves a challenge battle; nothing in other modes.
    void Save();
    bool IsFinalRound() const;
    void PushToGrave(Card* card);
    void InsertOneToNext(int id);
    int SummonDeveil();

    // --- Special monsters and traps of a deal (BattleRootDealExtras.cpp) ---

    // The sequence after a hand is shown: ambush, devour, illusion, plant,
    // fairy tale, the curse buffs, the traits' AftTurn and the traps.
    engine::Routine PropelSpecials(int humanoidTo);
    // The pass of the two curse buffs (at most once per deal).
    engine::Routine BuffPass();
    engine::Routine TriggerTrap();

    // --- Card use, escape, quitting and content services (BattleRootUse.cpp) ---

    void UseCard(Card* card, CardType cardType, bool safeHit, bool dodge, int hurt);
    bool CheckUseCard() const;
    void HitPlayer(int damage, Card* card, int hurt);
    void AftFeverChanged();
    engine::Routine AftCardUsed(Card* card);
    engine::Routine OpenBox(Card* card);
    void ResetAllCardKeysCost();
    // The escape button.
    void JumpRound();
    engine::Routine JumpRoundCo();
    // The quit button.
    void Quit();
    void PlayBGM();
    void StopBgm();
    void PlayMainBgm();
    void PushWaitGUI(GUIType gui);
    void ShowWaitGUI();
    engine::Routine PushMonFeatGUIWait();
    int GetMonsFeatTimes(const std::string& name) const;
    void AddMonsFeatTimes(const std::string& name);

    // --- End of a battle (BattleRootEnd.cpp) ---

    void OnBattleEnd(BattleResult result);
    Rewards CalMoney();

protected:
    // Registers inst and numbers the slots.
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend struct BattleTestAccess;
    // Each file's helpers (defined in that file only).
    struct SetupSteps;
    struct DisplaySteps;
    struct RoundSteps;
    struct SpecialsSteps;
    struct UseSteps;
    struct EndSteps;

    // The deal's working state (Propel and PropelSpecials share it).
    bool _curtainDown = false;
    bool _buffPassed = false;
    engine::TimerHandle _updateTimer;      // the per-frame step of the running battle
    engine::RoutineHandle _startRoutine;   // its first deal

    std::vector<GUIType> _waitForShowGUI;
    int _allCardCount = 0;
    int _allMonCardCount = 0;
    std::vector<CardDataPtr> _cg;     // the draw pool
    std::vector<CardDataPtr> _grave;  // the spent cards
    std::vector<CardDataPtr> _humanoid;
    bool _onWaitMFeat = false;
    std::vector<CardDataPtr> _cgExt;       // special monsters held apart until the start
    std::vector<CardDataPtr> _cgItemDrop;  // the configuration's drops
    OrderedSet<CardDataPtr> _dropMap;      // the monster cards that carry a drop
    BattleType _type = BattleType::Practice;
    ConfigRead::Row _challengeConf = nullptr;
    Config::LvConfig* _lvConfig = nullptr;
    int _monsterCid = -1;
    int _monsterid = -1;
    int _dropProb = 0;
    bool _pickGift = false;
    int _summonRound = 0;  // kept by a set-up without a configuration
    int _propelLegalTimes = 0;
    bool _onPropel = false;
    bool _onPropelGUI = false;
    bool _waitForNotice = false;
    bool _lastRoundAllMon = false;
    int _emptyWeaponRound = 0;
    int _emptyShieldRound = 0;
    int _roundKillMonSum = 0;
    int _roundAllMonSum = 0;
};
