// The round advance: the per-round buff pass, the round counters, the deal with
// its draw rules, the pool and the grave, the challenge rolls, layers and save.
#include <algorithm>
#include <array>

#include "battle/display/BattleGUIHelper.h"
#include "battle/entry/BattleCons.h"
#include "battle/preset/BattleNoticeUI.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "foundation/audio/AudioTool.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "foundation/saves/CardBag.h"
#include "foundation/saves/LocalData.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/tween/TweenAnim.h"

namespace {

constexpr int GOLD_PIECE = 3;
// A gold piece's deck gives up monster cards while this many remain in the battle.
constexpr int GOLD_DECK_KEEP = 6;

// Up to five cards in slot order.
struct Hand {
    // Entries 0 to count - 1 are set and the rest are null; IsMonster and TypeAt dereference
    // unchecked, so they may be asked only about indices below count.
    std::array<CardDataPtr, BattleRoot::SLOTS> cards;
    int count = 0;
    bool IsMonster(int i) const { return cards[static_cast<size_t>(i)]->type == CardType::魔物; }
    CardType TypeAt(int i) const { return cards[static_cast<size_t>(i)]->type; }
};

// Null when there is no cache or no rune in use. The returned shared pointer keeps the rune alive
// during the call made on it.
std::shared_ptr<IRune> RunRune() {
    const auto& cache = LocalData::cache;
    return cache && cache->runes ? cache->runes->cur : nullptr;
}

// Both helpers dereference without a check and are meant for challenge battles; callers test the
// battle type first.
ChallengeData& Challenge() { return *LocalData::stash->challengeData; }
BattleData& Saved() { return *Challenge().battle; }

// A missing row reads as 0, which as a chance never hits and as a layer count means no last layer
// in ChallengePropel.
int ConfInt(ConfigRead::Row row, const char* field) { return row ? row->Get<int32_t>(field) : 0; }

// Takes the card at i out of the list, keeping the order of the rest.
CardDataPtr TakeAt(std::vector<CardDataPtr>& list, size_t i) {
    CardDataPtr c = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return c;
}

// Takes the first card of the pool that matches, or none.
template <class Match>
CardDataPtr TakeFirst(std::vector<CardDataPtr>& pool, Match match) {
    for (size_t i = 0; i < pool.size(); ++i)
        if (match(*pool[i])) return TakeAt(pool, i);
    return nullptr;
}

// A fresh monster at full health, which Init has to set up first because hpTotal is read right
// after it.
CardDataPtr NewMonster(int id) {
    auto card = std::make_shared<CardData>();
    card->Init(id, true, CardType::魔物, 0);
    card->hp = card->hpTotal;
    return card;
}

}  // namespace

// The steps of one advance, in the order Propel takes them: count the round, draw a hand, choose
// an ambush slot, apply the draw rules, place the cards, then the notice and the replacements of a
// challenge layer. The hand is worked on as plain data, and the board changes only in Place and
// Replacements.
struct BattleRoot::RoundSteps {
    // Puts x into hand slot i; the card it replaces goes to the end of the pool.
    static void SwapInto(BattleRoot& r, Hand& hand, int i, CardDataPtr x, int& humanoidTo) {
        // The ambush was meant for the card now leaving the hand, so it is called off with it.
        if (i == humanoidTo) humanoidTo = -1;
        r._cg.push_back(hand.cards[static_cast<size_t>(i)]);
        hand.cards[static_cast<size_t>(i)] = std::move(x);
    }

    // Only starts the end sequence and returns at once; the caller still has to stop its own
    // advance.
    static void EndBattle(BattleRoot& r, BattleResult result) {
        r.StartRoutine(BattleGUIHelper::OnBattleEndGUI(&r, result));
    }

    // The round counters of a started battle; false when the battle ends here.
    static bool CountRound(BattleRoot& r) {
        r.onRoundInc.Invoke();
        Player& p = *r.player;
        // The gain is capped: 2 jumps plus 1 with a maximum of 2 stays at 2.
        p.jumpTimes = std::min(p.jumpTimes + p.jumpRoundAdd, p.maxJumpTimes);
        // Tested before the countdown below, so the message appears in the round that uses up the
        // last of it.
        if (r.buffMgr.violent() == 1) MsgBox::Show("BattleScene_16");
        r.buffMgr.violent(std::max(0, r.buffMgr.violent() - 1));
        if (r._type == BattleType::Dungeon) {
            if (LocalData::cache && LocalData::cache->mapCtrler) LocalData::cache->mapCtrler->useRound += 1;
            LocalData::SaveCache();
        }
        if (r._type == BattleType::Challenge) {
            // Moves the ladder on and rolls the new layer, which the deal later in the same
            // advance reads.
            r.ChallengePropel();
            r.ResetRoundDesc(false);
            for (const auto& rune : LocalData::stash->runes)
                if (rune) rune->OnRoundInc();
        }
        r.round += 1;
        Config::LvConfig* cfg = r._lvConfig;
        // Without a level configuration there are neither summons nor a round limit, and the
        // battle goes on.
        if (!cfg) return true;
        if (cfg->summonRound > 0) {
            int before = r._summonRound;
            r._summonRound -= 1;
            // With summonRound at 3 the counter runs 3, 2, 1 and a monster joins every third
            // round. It enters the pool before the hand is drawn, so it can turn up in this very
            // round, and _allCardCount grows with it to keep the progress at the end in
            // proportion.
            if (before <= 1 && !cfg->summons.empty()) {
                int pick = G::Ram(0, static_cast<int>(cfg->summons.size()));
                r._cg.push_back(NewMonster(cfg->summons[static_cast<size_t>(pick)].id));
                r._allCardCount += 1;
                r.ResetRoundDesc(false);
                MsgBox::Show("BattleScene_9");
                r._summonRound = cfg->summonRound;
            }
        }
        // The current round counts as remaining: with a limit of 10, round 10 still shows 1.
        if (r._type == BattleType::Practice && r.preset)
            if (engine::Text* t = r.preset->roundLimitText.Get()) t->text = G::Content(100, cfg->roundLimit - r.round + 1);
        // The round that equals the limit is still played; the battle ends on the step past it. A
        // limit of 0 means none.
        if (cfg->roundLimit > 0 && r.round > cfg->roundLimit) {
            EndBattle(r, BattleResult::RoundEnd);
            return false;
        }
        return true;
    }

    // Closes gaps: a slot for which no card comes is skipped and later cards move down, so a hand
    // index is a position in the hand and not always the slot it was picked for.
    static Hand Draw(BattleRoot& r) {
        Hand hand;
        for (int slot = 0; slot < SLOTS; ++slot)
            if (CardDataPtr c = r.PickOneCard(slot)) hand.cards[static_cast<size_t>(hand.count++)] = std::move(c);
        return hand;
    }

    // The slot an escaped humanoid will ambush, or -1.
    static int AmbushTarget(BattleRoot& r, const Hand& hand) {
        // An ambush needs the monster features switched on, a jump under way and a humanoid still
        // held apart after the draw.
        if (!r.mFeatSwitch || r._humanoid.empty() || !r.onJump) return -1;
        int roll = G::Ram(1, 10000);
        // About one chance in four, and never on the deal before the battle has started.
        if (roll > 2500 || !r.started) return -1;
        std::array<int, SLOTS> candidates{};
        int n = 0;
        // Only a card that is not a monster can be ambushed; a hand of monsters alone gives no
        // target.
        for (int i = 0; i < hand.count; ++i)
            if (!hand.IsMonster(i)) candidates[static_cast<size_t>(n++)] = i;
        if (n == 0) return -1;
        int pick = G::Ram(0, n);
        return candidates[static_cast<size_t>(pick)];
    }

    // The heal pity, the all-monster relief and the two equipment pity steps.
    static void DrawRules(BattleRoot& r, Hand& hand, int& humanoidTo) {
        // The ambushed slot is treated as a monster: its card satisfies neither the heal nor the
        // other check, and its slot is open to the relief below.
        bool hasHeal = false, hasOther = false;
        std::array<int, SLOTS + 1> monsterSlots{};
        int slots = 0;
        for (int i = 0; i < hand.count; ++i) {
            if (i == humanoidTo) {
                monsterSlots[static_cast<size_t>(slots++)] = i;
                continue;
            }
            if (hand.TypeAt(i) == CardType::治疗) hasHeal = true;
            if (!hand.IsMonster(i)) hasOther = true;
            else monsterSlots[static_cast<size_t>(slots++)] = i;
        }
        // Takes a slot that was just refilled off the list, so that a later swap does not throw
        // the new card out again. A slot that is not listed changes nothing.
        auto dropSlot = [&](int slot) {
            auto end = monsterSlots.begin() + slots;
            auto it = std::find(monsterSlots.begin(), end, slot);
            if (it == end) return;
            std::move(it + 1, end, it);
            --slots;
        };

        const Player& p = *r.player;
        if (p.hp >= 1 && p.hp <= p.hpTotal * 0.5 && !hasHeal) {
            int roll = G::Ram(0, 10000);
            // At 10 of 100 health this is (0.5 / 10 / 100 / 10 + 0.5) * 10000 = 5000.5, against a
            // roll from 0 to 9999. The first term is tiny, so the chance stays close to one half.
            double chance = (0.5 / p.hp / p.hpTotal / 10 + 0.5) * 10000;
            if (chance >= roll) {
                if (CardDataPtr heal = TakeFirst(r._cg, [](const CardData& c) { return c.type == CardType::治疗; })) {
                    // Any of the five slots will do: the rules run only while the pool holds
                    // cards, and then the hand is full.
                    int slot = G::Ram(0, SLOTS);
                    SwapInto(r, hand, slot, std::move(heal), humanoidTo);
                    dropSlot(slot);
                }
            }
        }

        // Relief for a second monster-only hand in a row. One or two cards are exchanged, fewer if
        // the pool has no other kinds left. hasOther dates from before the heal step, so a heal
        // dealt there does not call this off, but its slot has left the list and is kept.
        if (!hasOther && r._lastRoundAllMon && !r._cg.empty()) {
            int count = G::Ram(1, 3);
            for (int k = 0; k < count && slots > 0; ++k) {
                CardDataPtr other = TakeFirst(r._cg, [](const CardData& c) { return c.type != CardType::魔物; });
                if (!other) break;
                int pick = G::Ram(0, slots);
                int slot = monsterSlots[static_cast<size_t>(pick)];
                SwapInto(r, hand, slot, std::move(other), humanoidTo);
                dropSlot(slot);
            }
        }

        // Kept as designed: nothing raises the two counters, so these never fire.
        bool hasWeapon = false, hasShield = false;
        for (int i = 0; i < hand.count; ++i) {
            if (i == humanoidTo) continue;
            hasWeapon = hasWeapon || hand.TypeAt(i) == CardType::武器;
            hasShield = hasShield || hand.TypeAt(i) == CardType::盾牌;
        }
        EquipPity(r, hand, humanoidTo, hasWeapon, r._emptyWeaponRound, BattleCons::WeaponBase, BattleCons::WeaponRound,
                  CardType::武器);
        EquipPity(r, hand, humanoidTo, hasShield, r._emptyShieldRound, BattleCons::ShieldBase, BattleCons::ShieldRound,
                  CardType::盾牌);
    }

    static void EquipPity(BattleRoot& r, Hand& hand, int& humanoidTo, bool inHand, int& counter, int base, int rise,
                          CardType kind) {
        if (inHand || counter < 1) {
            counter = 0;
            return;
        }
        int roll = G::Ram(1, 10000);
        if (base + rise * (counter - 1) < roll) return;
        counter = 0;
        if (CardDataPtr c = TakeFirst(r._cg, [kind](const CardData& x) { return x.type == kind; })) {
            int slot = G::Ram(0, hand.count);
            SwapInto(r, hand, slot, std::move(c), humanoidTo);
        }
    }

    // Hand position k goes to board slot k; board slots from hand.count on are left as they are.
    static void Place(BattleRoot& r, const Hand& hand) {
        bool allMonsters = true;
        for (int k = 0; k < hand.count; ++k) {
            const CardDataPtr& c = hand.cards[static_cast<size_t>(k)];
            Card* slot = r.cards[static_cast<size_t>(k)].Get();
            if (!slot) continue;
            slot->cardData = c;
            slot->Reset(c->id, c->type == CardType::魔物, c->hp, false);
            allMonsters = allMonsters && c->type == CardType::魔物;
        }
        // The deal before the start never counts towards the relief in DrawRules.
        r._lastRoundAllMon = r.started && allMonsters;
    }

    // The layer notice of a challenge battle; true when it was opened.
    static bool OpenLayerNotice(BattleRoot& r) {
        std::string sound, title, text;
        // The reward layer is tested first, so a first layer that is also one gets the reward
        // text. Other layers open no notice.
        if (r.IsRewardLayer()) {
            sound = "Find_box";
            title = G::Content(89);
            text = G::Content(90);
        } else if (Challenge().layer == 1) {
            sound = "Change_diff";
            title = r._challengeConf ? r._challengeConf->Get<std::string>("name") : "";
            text = G::Content(112);
        } else {
            return false;
        }
        if (r.audioTool) r.audioTool->PlayByEvt(sound);
        // Propel holds the deal back for as long as this flag is up.
        r._waitForNotice = true;
        BattleNoticeUI* ui = r.battleNoticeUI.Get();
        if (!ui) return true;
        if (engine::Text* t = ui->title.Get()) t->text = title;
        if (engine::Text* t = ui->desc.Get()) t->text = text;
        ui->Owner()->SetActive(true);
        if (engine::SceneObject* panel = ui->panel.Get()) {
            panel->SetActive(true);
            engine::TweenAnim::Restart(panel, "move");
        }
        engine::TweenAnim::Restart(ui->Owner(), "move");
        return true;
    }

    // Takes the handle by value, since the routine outlives the call. A card that is destroyed
    // meanwhile reads as null and ends the wait.
    static engine::Routine WaitCard(engine::Handle<Card> card) {
        co_await engine::WaitWhile([card] {
            Card* c = card.Get();
            return c && c->onAnim;
        });
    }

    // The saved layer's replacement cards, each flipped in.
    static engine::Routine Replacements(BattleRoot& r) {
        BattleData& saved = Saved();
        if (saved.replaces.empty()) co_return;
        r.ShowBlockBlack("挑战符文效果");
        r._curtainDown = true;
        // The list may be rolled anew while the flips run.
        std::vector<std::shared_ptr<BattleData::Replace>> entries = saved.replaces;
        // The old card is flipped, its data exchanged, and after a short pause it is flipped again
        // to show the new one. Each wait lets other code run, so the handle is tested again after
        // it. Entries without a card or with a slot outside the board are skipped.
        for (const auto& e : entries) {
            if (!e || !e->cardData || e->idx < 0 || e->idx >= SLOTS) continue;
            engine::Handle<Card> slot = r.cards[static_cast<size_t>(e->idx)];
            if (!slot) continue;
            slot->Turn(0, true);
            co_await WaitCard(slot);
            if (!slot) continue;
            // The board works on a copy: the saved layer stays as it was rolled.
            slot->cardData = e->cardData->Clone();
            slot->Reset(slot->cardData->id, false, slot->cardData->hp, false);
            co_await engine::WaitSeconds{0.2f};
            if (!slot) continue;
            slot->Turn(0, true);
            co_await WaitCard(slot);
        }
    }
};

engine::Routine BattleRoot::OnPropelGUI() {
    // Guards against a second advance while one runs. Propel lowers the flag at its end; the paths
    // here that end the battle return with it still up.
    if (_onPropelGUI) co_return;
    _onPropelGUI = true;
    _roundKillMonSum = _roundAllMonSum = 0;
    auto lock = guiBlock.Lock();
    if (_type == BattleType::Challenge) {
        // Traps and chests count in neither sum. Both are taken before the listeners run and the
        // cards turn, and ChallengePropel uses them to adjust the item chance.
        for (const auto& h : cards) {
            const Card* c = h.Get();
            if (!c || !c->isMon || c->mt == MonsterType::陷阱种 || c->mt == MonsterType::宝箱种) continue;
            _roundAllMonSum += 1;
            if (c->cardType != CardType::Used) _roundKillMonSum += 1;
        }
    }
    beforeRoundInc.Invoke();
    TurnAllCards(true);
    co_await WaitAllCardAnimEnd();
    // Checked once the listeners and the card animations are through, as either may have cost the
    // player the last health.
    if (player->state == PlayerState::Killed) {
        RoundSteps::EndBattle(*this, BattleResult::Dead);
        lock.Keep();
        co_return;
    }

    // The buffs pass their round before Propel counts the new one.
    buffMgr.RoundPass();
    BattleGUIHelper::RefreshPlayerUI(this, false);

    co_await Propel(false);
    // Cleared so that the next advance does not inherit this round's sums.
    _roundKillMonSum = _roundAllMonSum = 0;
}

// One advance of the board. A jump skips the round counters, the roll of a challenge layer and its
// notice, but still runs the player's round step and deals a new hand. When the battle ends on the
// way, the routine returns early, before the flags at the bottom are lowered, and keeps the GUI
// block.
engine::Routine BattleRoot::Propel(bool jump) {
    blockClick = true;
    auto lock = guiBlock.Lock();
    _pickGift = false;
    if (_type == BattleType::Dungeon)
        if (auto rune = RunRune()) rune->BeforeRoundInc();
    player->OnRoundInc();
    monsFeatTrigger.clear();
    // The player's own round step may be deadly, so the state is tested again before anything is
    // counted or dealt.
    if (player->state == PlayerState::Killed) {
        RoundSteps::EndBattle(*this, BattleResult::Dead);
        lock.Keep();
        co_return;
    }
    if (!jump) {
        if (started) {
            if (!RoundSteps::CountRound(*this)) {
                lock.Keep();
                co_return;
            }
        } else if (_type == BattleType::Challenge) {
            // The board is refreshed before the first card: a new roll, kept at once.
            PropelChallengeCard();
            LocalData::SaveStash();
        }
    }

    // The layer must be rolled by now: in a challenge the draw copies the saved cards.
    Hand hand = RoundSteps::Draw(*this);
    int humanoidTo = RoundSteps::AmbushTarget(*this, hand);
    // The pool is drawn empty before any held humanoid is used, so cards left in it mean that all
    // five slots were filled. DrawRules depends on that when it picks slots.
    if (started && _type != BattleType::Challenge && !_cg.empty()) RoundSteps::DrawRules(*this, hand, humanoidTo);
    RoundSteps::Place(*this, hand);
    if (_type == BattleType::Dungeon)
        if (auto rune = RunRune()) rune->OnRoundInc();

    // The notice comes before the cards are shown, and only for a challenge that has been entered.
    if (!jump && _type == BattleType::Challenge && Challenge().entered && RoundSteps::OpenLayerNotice(*this))
        co_await engine::WaitWhile([this] { return _waitForNotice; });

    ShowAllCards();
    if (engine::Button* b = preset ? preset->jumpBtn.Get() : nullptr) b->interactable = false;
    co_await WaitAllCardAnimEnd();

    // Lowered before Replacements, which raises it again when it has cards to exchange.
    _curtainDown = false;
    if (_type == BattleType::Challenge) co_await RoundSteps::Replacements(*this);
    // Passes at once unless a notice is open by now; the specials wait until it is closed.
    co_await engine::WaitWhile([this] { return _waitForNotice; });

    // Receives the ambushed slot, or -1 when there is no ambush or a draw rule replaced its card.
    co_await PropelSpecials(humanoidTo);

    BattleGUIHelper::RefreshJumpBarUI(this, false);
    BattleGUIHelper::RefreshPlayerUI(this, false);
    BattleGUIHelper::ResetJumpDesc(this);
    onRoundIncEnd.Invoke();
    // Lowered only after the specials and the end event. onJump in particular has to last until
    // here, because AmbushTarget reads it during the deal.
    _onPropel = _onPropelGUI = onJump = blockClick = false;
    lock.Unlock();
    if (_type == BattleType::Dungeon)
        if (auto rune = RunRune()) rune->AftRoundInc();
    // Held humanoids rejoin the pool only after the deal, so they are not drawn again while other
    // cards remain. A challenge deals from its saved layer and simply drops them.
    if (_type != BattleType::Challenge) _cg.insert(_cg.end(), _humanoid.begin(), _humanoid.end());
    _humanoid.clear();
}

// Takes the unspent cards off the board for the next deal. Spent cards are passed over, and so are
// those whose feature refuses the recycling in BeforeRecycle.
void BattleRoot::PropelDatas() {
    for (const auto& h : cards) {
        Card* c = h.Get();
        if (!c || c->cardType == CardType::Used || !c->cardData) continue;
        bool heldApart = false;
        if (started && mFeatSwitch) {
            if (!IsFinalRound() && !buffMgr.IsForbid(MonsterType::人形种) && c->mt == MonsterType::人形种) {
                // An escaping humanoid waits outside the pool; heldApart keeps it from being added
                // to both lists.
                _humanoid.push_back(c->cardData);
                heldApart = true;
            }
            if (c->feat && !c->feat->BeforeRecycle(c)) continue;
        }
        // Writes the wounds back, so a monster returns with the health it left with. Held
        // humanoids share the same data and get it too.
        c->cardData->hp = c->hp;
        if (!heldApart && c->cardData->summon != Summon::Tmp) _cg.push_back(c->cardData);
    }
}

// The drawn card leaves its list and cannot be dealt twice. The held humanoids serve only once the
// pool is empty, and null means that both lists are. In a challenge idx selects the saved card; in
// the other modes it has no effect.
CardDataPtr BattleRoot::PickOneCard(int idx) {
    if (_type == BattleType::Challenge) return PickOneChallengeCard(idx, CardType::Used);
    for (std::vector<CardDataPtr>* from : {&_cg, &_humanoid}) {
        if (from->empty()) continue;
        int i = G::Ram(0, static_cast<int>(from->size()));
        return TakeAt(*from, static_cast<size_t>(i));
    }
    return nullptr;
}

CardDataPtr BattleRoot::PickOneChallengeCard(int idx, CardType type) {
    // Used stands for no particular kind, which here means the saved card of the slot. Any other
    // type asks for a fresh roll.
    if (type != CardType::Used) return RamChallengeCard(type);
    const auto& rolled = Saved().cards;
    // A layer a redeal has cut down to its unspent cards leaves the last slots empty.
    if (idx >= 0 && !rolled.empty() && static_cast<size_t>(idx) >= rolled.size()) return nullptr;
    // Reached by a negative slot, a layer with no cards at all or an empty entry. With three saved
    // cards, slots 3 and 4 have already returned null above.
    if (idx < 0 || static_cast<size_t>(idx) >= rolled.size() || !rolled[static_cast<size_t>(idx)]) {
        engine::Log::Error("challenge battle: the saved layer has no card for slot " + std::to_string(idx) +
                           "; a new one is rolled");
        return RamChallengeCard(CardType::Used);
    }
    // The board works on a copy, so what happens to the card never reaches the saved layer.
    return rolled[static_cast<size_t>(idx)]->Clone();
}

// Rolls one card. Used leaves the kind open: a reward layer gives an effect card, otherwise the
// roll decides between item and monster. A given kind skips that choice, and a monster always gets
// the elite roll.
CardDataPtr BattleRoot::RamChallengeCard(CardType type) {
    if (!_lvConfig) {
        engine::Log::Error("challenge battle: no card pool to roll from");
        return nullptr;
    }
    if (type == CardType::Used) {
        if (Challenge().layer > 0 && IsRewardLayer()) return _lvConfig->GetOne(CardType::特效, false);
        // In ten-thousandths: a table chance of 3000, a buff of 500 and an attenuation of 100 give
        // 3400, about 34 percent. The clamp stops large terms from leaving the range of the roll.
        int chance = std::clamp(
            ConfInt(_challengeConf, "道具几率") + buffMgr.challengeItemProb - Saved().itemProbAtten, 0, 10000);
        int roll = G::Ram(1, 10000);
        if (chance >= roll) return _lvConfig->GetOne(CardType::道具, false);
        type = CardType::魔物;
    }
    if (type != CardType::魔物) return _lvConfig->GetOne(type, false);
    int roll = G::Ram(1, 10000);
    bool elite = ConfInt(_challengeConf, "精英几率") >= roll;
    return _lvConfig->GetOne(CardType::魔物, elite);
}

// Replaces the whole saved layer, its replacement cards included, in memory only; callers have to
// save. A roll that yields nothing adds no entry, so the list can be shorter than five.
void BattleRoot::PropelChallengeCard() {
    BattleData& saved = Saved();
    saved.cards.clear();
    saved.replaces.clear();
    if (Challenge().layer > 0 && IsRewardLayer()) _humanoid.clear();
    for (int i = 0; i < SLOTS; ++i)
        if (CardDataPtr c = RamChallengeCard(CardType::Used)) saved.cards.push_back(std::move(c));
}

// Before the challenge is entered only the cards are rolled anew; the layer and the counters stay.
void BattleRoot::ChallengePropel() {
    ChallengeData& ladder = Challenge();
    BattleData& saved = Saved();
    if (ladder.entered) {
        ladder.layer += 1;
        ladder.OnPropel();
        int layers = ConfInt(_challengeConf, "层数");
        // Past the last layer the ladder goes on at the next difficulty: with 10 layers, leaving
        // layer 10 leads to layer 1 and clears the counters. ResetChallengeData runs between the
        // new difficulty and the roll, because the roll reads _challengeConf and _lvConfig.
        if (layers > 0 && ladder.layer > layers) {
            ladder.difficulty += 1;
            ladder.layer = 1;
            saved.itemProbAtten = saved.escapeTimes = 0;
            ResetChallengeData();
            PropelChallengeCard();
            Save();
            return;
        }
        // With 5 monsters in all, a sum of 3 adds (5 - 3) * 50 = 100 to the attenuation, while a
        // sum of 5 takes off 5 * 50 + 50 = 300. A sum of 0 leaves it alone, and the clamp below
        // bounds the result.
        if (_roundKillMonSum != 0) {
            if (_roundKillMonSum < _roundAllMonSum) saved.itemProbAtten += (_roundAllMonSum - _roundKillMonSum) * 50;
            else saved.itemProbAtten -= _roundAllMonSum * 50 + 50;
        }
        saved.itemProbAtten = std::clamp(saved.itemProbAtten, 0, 10000);
        if (_roundKillMonSum == 0) saved.escapeTimes += 1;
    }
    PropelChallengeCard();
    Save();
}

// Copies the running state into the saved battle and writes the stash. The lists are cleared
// first, since they would otherwise grow with every save. Other modes return without saving.
void BattleRoot::Save() {
    if (_type != BattleType::Challenge || !player) return;
    BattleData& saved = Saved();
    saved.player = player->ToRecord();
    saved.buffs.clear();
    for (const auto& b : buffs)
        if (b && b->id != BuffManager::RUNE_ICON) saved.buffs.push_back(b->ToRecord());
    saved.forbid = buffMgr.forbid;
    saved.activeSkillTimes = skillBinder.activeTimes;
    saved.skills.clear();
    for (const auto& skill : skillBinder.skills) {
        if (!skill) continue;
        std::optional<std::vector<int>> vals = skill->Stash();
        // A skill that returns no values is left out of the save.
        if (!vals) continue;
        std::string id = skill->ClassName();
        if (id.starts_with(SkillBinder::CLASS_PREFIX)) id.erase(0, SkillBinder::CLASS_PREFIX.size());
        // Keyed by class name without the prefix, so of two skills of one class the later one's
        // values remain.
        saved.skills.insert_or_assign(id, *vals);
    }
    saved.invincible = buffMgr.invincible();
    saved.violent = buffMgr.violent();
    saved.fever = fever;
    saved.triggerFeverTimes = triggerFeverTimes;
    LocalData::SaveStash();
}

// Outside a challenge the final round is the one with an empty pool. In a challenge it is the last
// layer of the difficulty, and later layers would count as well.
bool BattleRoot::IsFinalRound() const {
    if (_type != BattleType::Challenge) return _cg.empty();
    return Challenge().layer >= ConfInt(_challengeConf, "层数");
}

// Buries a spent card once: the search compares pointers, so a repeated call neither adds it again
// nor lowers the monster count twice. Temporary summons never enter the grave, whose size gives
// the progress at the end.
void BattleRoot::PushToGrave(Card* card) {
    if (card && card->cardData && card->cardData->summon != Summon::Tmp && card->cardType == CardType::Used &&
        std::find(_grave.begin(), _grave.end(), card->cardData) == _grave.end()) {
        const CardData& data = *card->cardData;
        _grave.push_back(card->cardData);
        if (data.id <= 99999 && data.summon == Summon::None) {
            _allMonCardCount -= 1;
            // The count has already been lowered for this card. Going from 7 to 6 still removes
            // the card from the piece's deck for good; from 6 to 5 the deck keeps it.
            if (_type == BattleType::Dungeon && _monsterCid == GOLD_PIECE && _allMonCardCount >= GOLD_DECK_KEEP &&
                LocalData::cache && LocalData::cache->cardBag) {
                LocalData::cache->cardBag->RmMonCard(data, _monsterid);
                LocalData::SaveCache();
            }
        }
    }
    ResetRoundDesc(false);
}

// The monster joins the pool and is drawn at random like the rest, so it may appear in a later
// deal than the next.
void BattleRoot::InsertOneToNext(int id) { _cg.push_back(NewMonster(id)); }

// Returns only the id of the chosen monster, or -1 outside practice or without candidates. The
// total is raised here already, so a caller that gets an id has to bring the card into play
// itself.
int BattleRoot::SummonDeveil() {
    if (_type != BattleType::Practice || !_lvConfig || _lvConfig->devilSummon.empty()) return -1;
    _allCardCount += 1;
    int pick = G::Ram(0, static_cast<int>(_lvConfig->devilSummon.size()));
    return _lvConfig->devilSummon[static_cast<size_t>(pick)].id;
}
