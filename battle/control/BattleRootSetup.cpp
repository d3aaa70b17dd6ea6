// Set-up and start of a battle, the restore of a saved challenge battle and
// the per-frame round check.
#include "battle/control/BattleRoot.h"

#include <fmt/format.h>

#include "battle/display/BattleGUIHelper.h"
#include "battle/entry/BattleCons.h"
#include "battle/preset/RootPreset.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/G.h"
#include "foundation/levels/LvConfigs.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/timer/Timer.h"

namespace {

// These kinds are kept out of the shuffled pool: SortCards parks them in _cgExt, and OnBattleStart
// mixes them in at the first card use. A kind added here is therefore absent from _cg until then,
// though SortCards already counts it.
bool IsSpecial(MonsterType mt) {
    switch (mt) {
        case MonsterType::幻想种:
        case MonsterType::童话种:
        case MonsterType::魔王种:
        case MonsterType::陷阱种:
        case MonsterType::宝箱种: return true;
        default: return false;
    }
}

// Dereferences the stash and its challenge data unchecked, so callers must know that both exist.
// In this class that means asking for it on the challenge path.
ChallengeData& Challenge() { return *LocalData::stash->challengeData; }

// Creates the record on first access, so callers never test it for null and repeated calls reach
// the same object. Writing to it changes memory; it is LocalData::SaveStash that stores it.
BattleData& SavedBattle() {
    ChallengeData& cd = Challenge();
    if (!cd.battle) cd.battle = std::make_shared<BattleData>();
    return *cd.battle;
}

void ShowText(engine::Text* t, bool show) {
    if (t) t->Owner()->SetActive(show);
}
}  // namespace

// Nested in BattleRoot so that the steps can use its non-public members through the reference they
// are given. Init runs them in a fixed order, because the later steps build on what the earlier
// ones cleared.
struct BattleRoot::SetupSteps {
    // The state one battle leaves behind that no later step of a set-up
    // rewrites: without this an abandoned set-up or an ended battle would keep
    // the input locked, a wait skipped or an effect queued.
    static void ResetTransient(BattleRoot& r) {
        r.guiBlock.Clear();
        r.blockClick = false;
        r.onJump = false;
        r._onPropel = false;
        r._onPropelGUI = false;
        r._onWaitMFeat = false;
        r._waitForShowGUI.clear();
        r._pickGift = false;
        r._waitForNotice = false;
        r._curtainDown = false;
        r._buffPassed = false;
        r.isOnEndGUI = false;
        r.additEvaluateRatio.clear();
        r.additEvaluateVal.clear();
        r.monsFeatTrigger.clear();
    }

    // Ends what the battle before left running: its buffs (with their hooks,
    // so their effects leave the events they joined), timers, routines, skills.
    static void EndPrevious(BattleRoot& r) {
        r.buffMgr.Clear();
        // The icons have to go while the list still holds its buffs; r.buffs is emptied further
        // down, and after that nothing here could reach them.
        for (auto& b : r.buffs)
            if (b) b->RmIcon(true);
        engine::Timer::CancelAll(r.Owner());
        engine::Routines::StopAll(r.Owner());
        // The two calls above have already ended the frame timer and the deal, as both belong to
        // this owner. Emptying the handles keeps a later Stop or Cancel in BattleStart from naming
        // something that is gone.
        r._updateTimer = {};
        r._startRoutine = {};
        r.skillBinder.Dispose();
        r.buffs.clear();
        r._humanoid.clear();
        r._dropMap.clear();
    }

    // Each early return leaves the sprite as it was, so a role without an icon keeps the one
    // already shown. SetNativeSize follows the assignment because it sizes the image from the
    // current sprite.
    static void ShowResourceIcon(BattleRoot& r, ConfigRead::Row role) {
        RootPreset* p = r.preset.Get();
        if (!p || !p->MP || !role) return;
        auto ref = role->Get<tabledb::ImageRef>("技能资源图");
        if (ref.empty()) return;
        p->MP->sprite = AssetsMgr::SpriteOrNamed(ref.name);
        p->MP->SetNativeSize();
    }

    // A new fighter of the role from its row (practice and dungeon).
    static PlayerPtr NewFighter(BattleRoot& r, int pid, ConfigRead::Row role) {
        // A missing role row gives a fighter with zero values instead of failing. Practice adds
        // the difficulty row's bonus to the total first and the current hit points are filled
        // last: a bonus of 5 raises both the total and the starting value by 5. Anything
        // InitCrystal does to the total is covered by that fill too.
        int hp = role ? role->Get<int32_t>("生命") : 0;
        int atk = role ? role->Get<int32_t>("攻击") : 0;
        int def = role ? role->Get<int32_t>("护甲") : 0;
        auto p = std::make_shared<Player>(pid, hp, atk, def);
        if (r._type == BattleType::Practice) {
            std::string diff = "difficult_" + std::to_string(LocalData::stash->practiceData->difficulty);
            p->atk += ConfigRead::Get<int32_t>("关卡难度表", diff, "攻击");
            p->def += ConfigRead::Get<int32_t>("关卡难度表", diff, "护甲");
            p->hpTotal += ConfigRead::Get<int32_t>("关卡难度表", diff, "生命上限");
        }
        p->InitCrystal();
        p->hp = p->hpTotal;
        return p;
    }

    // Sorts the handed cards into the pool, the held-apart specials and the
    // drop carriers.
    static void SortCards(BattleRoot& r, const std::vector<CardDataPtr>& datas, std::vector<CardDataPtr>& carriers) {
        // Specials count in both totals although they wait in _cgExt, so mixing them in later
        // needs no recount. With 10 items, 6 ordinary monsters and 2 chests, _cg gets 16 cards,
        // _cgExt 2, _allMonCardCount becomes 8 and _allCardCount 18. Just _cg is shuffled, since
        // the specials get random places when they join.
        for (const CardDataPtr& card : datas) {
            if (!card) continue;
            if (card->type != CardType::魔物) {
                card->hp = 1;
                r._cg.push_back(card);
            } else {
                card->hp = card->hpTotal;
                auto mt = ConfigRead::Get<MonsterType>("魔物表", card->id, "类型");
                if (IsSpecial(mt)) r._cgExt.push_back(card);
                else r._cg.push_back(card);
                r._allMonCardCount += 1;
                Vec2 drop = ConfigRead::Get<Vec2>("魔物表", card->id, "掉落");
                // A sprung trap never reaches the card use, so it could never give its drop.
                if (drop.x == 0 && drop.y == 0 && mt != MonsterType::宝箱种 && mt != MonsterType::陷阱种)
                    carriers.push_back(card);
            }
            r._allCardCount += 1;
        }
        G::ListRandom(r._cg);
    }

    // The configuration's drops, each given a carrier while carriers remain.
    // Returns whether they hold a key.
    static bool SortDrops(BattleRoot& r, std::vector<CardDataPtr>& carriers) {
        // Every configured drop goes into _cgItemDrop, but it is added to _allCardCount only if a
        // monster is left to carry it. Three drops and two carriers give three item cards, two
        // entries in _dropMap and a count raised by 2. Carriers are not tied to a particular item;
        // AftCardUsed draws that when the monster falls.
        bool keys = false;
        if (!r._lvConfig) return false;
        for (const auto& entry : r._lvConfig->dropItems) {
            for (int n = 0; n < entry.number; ++n) {
                if (entry.id == BattleCons::KeyId) keys = true;
                auto card = std::make_shared<CardData>();
                card->Init(entry.id, false, entry.type, 0);
                card->hp = 1;
                r._cgItemDrop.push_back(card);
                if (!carriers.empty()) {
                    int i = G::Ram(0, static_cast<int>(carriers.size()));
                    r._dropMap.insert(carriers[static_cast<size_t>(i)]);
                    // Removing the chosen monster keeps it from being picked for a second drop, so
                    // one monster carries at most one.
                    carriers.erase(carriers.begin() + i);
                    r._allCardCount += 1;
                }
            }
        }
        G::ListRandom(r._cgItemDrop);
        return keys;
    }

    // A challenge shows the key counter also when its configuration lists no drops, while practice
    // needs a key among them and a dungeon hides it. Must run after SortDrops, whose result it
    // takes, and after _lvConfig has its final value.
    static void ShowKeys(BattleRoot& r, bool dropsHoldKey) {
        RootPreset* p = r.preset.Get();
        if (!p || !p->keyParent) return;
        bool show = false;
        bool hasDrops = r._lvConfig && !r._lvConfig->dropItems.empty();
        switch (r._type) {
            case BattleType::Challenge: show = !hasDrops || dropsHoldKey; break;
            case BattleType::Practice: show = dropsHoldKey; break;
            case BattleType::Dungeon: show = false; break;
        }
        p->keyParent->SetActive(show);
    }

    // Runs near the end of Init, well after EndPrevious has cleared the buff manager, or the rune
    // icon and the map's debuff would be wiped again. The rune's own OnBattleStart comes later, in
    // BattleStartCo, once the first deal is done.
    static void AddDungeonBuffs(BattleRoot& r) {
        if (auto& rune = LocalData::cache->runes->cur) {
            rune->OnInit();
            r.buffMgr.Add(BuffManager::RUNE_ICON, Vec2{0, 0});
        }
        const auto& ctl = LocalData::cache->mapCtrler;
        if (!ctl || !ctl->mapId) return;
        auto debuff = ConfigRead::Get<std::string>("地图表", *ctl->mapId, "debuff");
        if (!debuff.empty()) r.buffMgr.Add(debuff, Vec2{0, 0});
    }
};

BattleRoot::BattleRoot() = default;

void BattleRoot::OnCreate() {
    inst = this;
    for (size_t i = 0; i < cards.size(); ++i)
        if (Card* c = cards[i].Get()) c->cardIdx = static_cast<int>(i);
}

void BattleRoot::OnDestroy() {
    // Another BattleRoot may have taken over inst before this one is destroyed; the test keeps the
    // late destruction from clearing the newer pointer.
    if (inst == this) inst = nullptr;
}

// Prepares a battle without dealing it; BattleStart does that. It can run again on the same
// object, which is why flags, piles and counters are reset before they are filled. The
// configuration is settled first, then the old battle is ended, the fighter and skills are made,
// the cards sorted, and last the saved challenge values are applied. Without a playerId the
// preset's role is used.
void BattleRoot::Init(BattleType type, std::vector<CardDataPtr> datas, std::optional<int> playerId, int monId,
                      int monCId, Config::LvConfig* config, int jumpTimes) {
    SetupSteps::ResetTransient(*this);
    RootPreset* p = preset.Get();

    _type = type;
    _monsterCid = monCId;
    _monsterid = monId;
    _dropProb = 0;
    _propelLegalTimes = 0;
    _lvConfig = config;
    _roundKillMonSum = _roundAllMonSum = 0;

    engine::Text* limit = p ? p->roundLimitText.Get() : nullptr;
    if (config) {
        config->ReInitRamList();
        _dropProb = config->dropCardProbability;
        _summonRound = config->summonRound;
        if (type == BattleType::Practice && limit) {
            ShowText(limit, config->roundLimit > 0);
            if (config->roundLimit > 0) limit->text = G::Content(100, config->roundLimit);
        }
        mFeatSwitch = config->mFeatSwitch;
    } else {
        mFeatSwitch = true;
        ShowText(limit, false);
    }
    if (type == BattleType::Challenge) ShowText(limit, true);  // it carries the fever

    // Comes before the new fighter and skills exist. The old fighter is still in place here, so a
    // buff that undoes its effect on removal does not touch the new one.
    SetupSteps::EndPrevious(*this);

    int pid = playerId ? *playerId : (p ? p->playerId : 0);
    ConfigRead::Row role = ConfigRead::GetEntity("角色表", pid);
    SetupSteps::ShowResourceIcon(*this, role);

    started = false;
    round = 0;
    isOnEndGUI = false;
    _lastRoundAllMon = false;

    bool skillsOnce = true;
    if (type == BattleType::Challenge) {
        // Replaces the _lvConfig taken from the argument with the one of the challenge's
        // difficulty, which SortDrops and ShowKeys use further down. _dropProb and _summonRound
        // keep the values read from the argument.
        ResetChallengeData();
        BattleData& battle = SavedBattle();
        bool entered = Challenge().entered;
        started = entered;
        // Draws a board just for a battle that has not been entered and has no stored cards, so
        // reopening it before the first card use keeps the cards already drawn. A draw that yields
        // nothing is skipped, which can leave fewer than SLOTS cards.
        if (!entered && battle.cards.empty())
            for (int i = 0; i < SLOTS; ++i)
                if (CardDataPtr c = RamChallengeCard(CardType::Used)) battle.cards.push_back(std::move(c));
        if (battle.player) {
            // The restore constructor gives a held weapon its trait.
            player = std::make_shared<Player>(*battle.player);
            player->InitConf();
        } else {
            // The challenge screen stores a fighter when it picks the role; a
            // stash without one still gets a fighter of the role.
            engine::Log::Error(fmt::format("challenge battle: no saved fighter, role {} made anew", pid));
            player = SetupSteps::NewFighter(*this, pid, role);
        }
        // Before the first card use the fighter starts full. Once entered, the saved hit points
        // and escape points stand, so leaving and resuming does not heal.
        if (!entered) {
            player->hp = player->hpTotal;
            player->jumpTimes = player->maxJumpTimes;
        }
        skillsOnce = !battle.initPlayerSkills;
    } else {
        player = SetupSteps::NewFighter(*this, pid, role);
    }

    player->root = this;
    skillBinder.Bind(player->playerId);
    if (skillsOnce) {
        // The loop walks a copy, so a skill whose Init changes the binder's list cannot invalidate
        // it. In a challenge this runs once per saved battle: the flag and the fighter as changed
        // by Init are stored together below, and a resume starts from that record instead of
        // applying Init again.
        for (auto& s : std::vector(skillBinder.skills)) s->Init();
        if (type == BattleType::Challenge) {
            BattleData& battle = SavedBattle();
            if (!battle.initPlayerSkills) {
                battle.initPlayerSkills = true;
                battle.player = player->ToRecord();
                LocalData::SaveStash();
            }
        }
    }

    // A positive argument overrides both the refill above and whatever the skills set; zero or
    // less leaves the fighter's own value.
    if (jumpTimes > 0) player->jumpTimes = jumpTimes;

    if (type == BattleType::Challenge && !player->initBySkills) {
        player->initBySkills = true;
        if (auto& saved = SavedBattle().player) saved->initBySkills = true;
        LocalData::SaveStash();
    }

    _cg.clear();
    _cgExt.clear();
    _grave.clear();
    _humanoid.clear();
    _cgItemDrop.clear();
    _allCardCount = _allMonCardCount = 0;
    std::vector<CardDataPtr> carriers;

    // A challenge ignores the handed cards, so carriers stays empty there and SortDrops fills
    // _cgItemDrop without marking a monster.
    if (type != BattleType::Challenge) SetupSteps::SortCards(*this, datas, carriers);
    bool dropsHoldKey = SetupSteps::SortDrops(*this, carriers);
    SetupSteps::ShowKeys(*this, dropsHoldKey);

    for (auto& h : cards)
        if (Card* c = h.Get()) c->Owner()->SetLocalEulerAngles({0, 180, 0});
    buffMgr.forbid = MonsterType::None;

    Load();

    if (type == BattleType::Dungeon) SetupSteps::AddDungeonBuffs(*this);

    BattleGUIHelper::RefreshPlayerUI(this, true);
    BattleGUIHelper::RefreshJumpBarUI(this, false);
}

// Clears _lvConfig before the lookup, so a missing row leaves null and not the configuration of an
// earlier battle. Users of _lvConfig and _challengeConf have to test them. Difficulty 2 reads the
// row "difficult_2".
void BattleRoot::ResetChallengeData(bool) {
    std::string id = "difficult_" + std::to_string(Challenge().difficulty);
    _challengeConf = ConfigRead::GetEntity("挑战难度表", id);
    _lvConfig = nullptr;
    if (!_challengeConf) {
        engine::Log::Error(fmt::format("challenge battle: no row '{}' in 挑战难度表", id));
        return;
    }
    _lvConfig = Config::LvConfigs::Get(_challengeConf->Get<tabledb::LevelConfigRef>("卡牌池"));
    if (_lvConfig) _lvConfig->ReInitRamList();
}

// Needs the skills bound and initialised, because it writes the saved values over theirs; saved
// ids without a bound skill are skipped. A challenge not yet entered starts with zero fever, since
// the object may still hold the value of the battle before.
void BattleRoot::Load() {
    if (_type != BattleType::Challenge) return;
    BattleData& battle = SavedBattle();
    if (Challenge().entered) {
        fever = battle.fever;
        triggerFeverTimes = battle.triggerFeverTimes;
        for (const auto& [id, vals] : battle.skills)
            if (auto* s = skillBinder.skillDict.get(id))
                if (*s) (*s)->Apply(vals);
        skillBinder.activeTimes = battle.activeSkillTimes;
    } else {
        fever = triggerFeverTimes = 0;
    }
    BattleGUIHelper::RefreshFeverValue(this, fever);
}

// The part of the restore that has to wait for the first deal; BattleStartCo calls it after
// Propel(true) has finished. Each live buff is a new object cloned from the saved one. The runes
// are walked as a copy because OnBattleStart may change the stash's list.
void BattleRoot::LoadAftStart() {
    if (_type != BattleType::Challenge) return;
    BattleData& battle = SavedBattle();
    for (const auto& saved : battle.buffs) {
        if (!saved) continue;
        auto b = std::make_shared<Buffs::Buff>();
        b->Clone(*saved);
        buffs.push_back(std::move(b));
    }
    buffMgr.forbid = battle.forbid;
    buffMgr.invincible(battle.invincible);
    buffMgr.violent(battle.violent);
    const auto& runes = LocalData::stash->runes;
    for (const auto& rune : std::vector(runes))
        if (rune) rune->OnBattleStart();
    if (!runes.empty()) buffMgr.Add(BuffManager::RUNE_ICON, Vec2{0, 0});
}

void BattleRoot::BattleStart() {
    engine::Log::Info("BattleStart");
    over = false;
    if (_type == BattleType::Dungeon)
        if (IDungeonMap* map = mapComp.Get()) {
            map->PutOutWalkableCells();
            map->EndMoveToAround();
        }
    for (auto& h : cards)
        if (Card* c = h.Get()) c->root = this;
    BattleGUIHelper::RefreshPlayerUI(this, true);

    // Raised before the routine is started, so the deal cannot begin while the flag is still down.
    // OnNoticeEnd lowers it.
    _waitForNotice = true;
    // A second start (a graph firing twice) replaces the first deal, never runs beside it.
    engine::Routines::Stop(_startRoutine);
    _startRoutine = StartRoutine(BattleStartCo());

    BattleGUIHelper::ResetJumpDesc(this);
    if (GameContext::inst)
        if (engine::SceneObject* block = GameContext::inst->blockClick.Get())
            if (auto* img = block->GetComponent<engine::Image>()) img->raycastTarget = false;
    ResetRoundDesc(true);

    // Cancelling first keeps a second start from running UpdateExt twice per frame, which would
    // also double the frame count in CheckPropel. Owned by this object, the timer is ended by
    // EndPrevious as well.
    engine::Timer::Cancel(_updateTimer);
    _updateTimer = engine::Timer::Start({.duration = 0,
                                         .onComplete = [this] { UpdateExt(); },
                                         .loop = true,
                                         .owner = Owner(),
                                         .pauseWhileHidden = true});
}

engine::Routine BattleRoot::BattleStartCo() {
    co_await Propel(true);
    if (_type == BattleType::Dungeon)
        if (auto rune = LocalData::cache->runes->cur) rune->OnBattleStart();
    LoadAftStart();
}

void BattleRoot::OnNoticeEnd() { _waitForNotice = false; }

// Runs at the first card use, not at the deal. A resumed challenge has started set by Init and
// returns at once, so its layer and challengeTimes are not raised again. The round that begins
// here already uses up one of _summonRound.
void BattleRoot::OnBattleStart() {
    if (started) return;
    started = true;
    if (round == 0) {
        round = 1;
        if (_summonRound > 0) _summonRound -= 1;
    }
    if (_type == BattleType::Challenge && !Challenge().entered) {
        ChallengeData& cd = Challenge();
        cd.layer += 1;
        cd.OnPropel();
        ResetRoundDesc(false);
        // Set after the layer has moved on and before the save, so what is stored is a battle
        // under way: the next Init restores it instead of starting afresh.
        cd.entered = true;
        LocalData::stash->peak->challengeTimes += 1;
        LocalData::SaveStash();
    }
    for (CardDataPtr& card : _cgExt) {
        // An empty pool has no place to take: the special simply joins it.
        if (_cg.empty()) {
            _cg.push_back(std::move(card));
            continue;
        }
        // The special takes a random place and the card that stood there moves to the end. With
        // the pool A, B, C and i = 1, special S gives A, S, C, B. The slot is indexed again after
        // push_back because the vector may have moved its storage.
        int i = G::Ram(0, static_cast<int>(_cg.size()));
        _cg.push_back(_cg[static_cast<size_t>(i)]);
        _cg[static_cast<size_t>(i)] = std::move(card);
    }
    _cgExt.clear();
}

// CheckPropel comes last and merely sets _onPropel, so the advance itself starts on the next tick,
// after effects queued meanwhile have been shown.
void BattleRoot::UpdateExt() {
    if (!_waitForShowGUI.empty()) ShowWaitGUI();
    if (_onPropel && !_onPropelGUI) StartRoutine(OnPropelGUI());
    CheckPropel();
}

// Decides once per frame whether the round is over. Anything still moving or locked restarts the
// count. Death is tested before victory, so a fighter who falls to the last card loses. A
// challenge has no win here; on a reward layer a single pick completes the round even with other
// cards left.
void BattleRoot::CheckPropel() {
    if (isOnEndGUI || _onPropel || guiBlock || IsSomeCardOnAnim()) {
        _propelLegalTimes = 0;
        return;
    }
    if (player && player->state == PlayerState::Killed) {
        StartRoutine(BattleGUIHelper::OnBattleEndGUI(this, BattleResult::Dead));
        return;
    }
    bool ready = IsAllCardUsed();
    if (_type == BattleType::Challenge && _pickGift && IsRewardLayer()) ready = true;
    if (ready && _type != BattleType::Challenge && _cg.empty()) {
        StartRoutine(BattleGUIHelper::OnBattleEndGUI(this, BattleResult::Win));
        return;
    }
    // Only successive frames that find the round ready (or an escape under
    // way) count towards the advance.
    if (!ready && !onJump) {
        _propelLegalTimes = 0;
        return;
    }
    // With PROPEL_FRAMES at 3, three ready ticks raise the counter and the fourth starts the
    // advance. One tick that is not ready in between sets it back to zero.
    if (_propelLegalTimes < PROPEL_FRAMES) {
        _propelLegalTimes += 1;
        return;
    }
    _propelLegalTimes = 0;
    _onPropel = true;
}

// A value of 5 makes layers 0, 5, 10 and so on reward layers, and -1 makes it every layer. Zero
// means layer 0 alone, and handling it separately also keeps the modulo below from dividing by
// zero.
bool BattleRoot::IsRewardLayer() const {
    if (_type != BattleType::Challenge || !_challengeConf) return false;
    int n = _challengeConf->Get<int32_t>("奖励层");
    int layer = LocalData::stash->challengeData->layer;
    if (n == -1) return true;
    if (n == 0) return layer == 0;
    return layer % n == 0;
}
