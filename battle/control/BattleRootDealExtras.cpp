// What the special monsters and traps of a new hand do before the player can
// tap: ambush, devour, illusion, plant, fairy tale, the curse buffs, traps.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/display/BattleGUIHelper.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "foundation/helpers/G.h"
#include "foundation/notices/MsgBox.h"
#include "platform/tween/TweenAnim.h"

namespace {

// The two curses that wear the hand's monsters down once per deal.
constexpr const char* CURSE_ATTACK = "buff10030";
constexpr const char* CURSE_HEALTH = "buff10031";

using CardRef = engine::Handle<Card>;

std::string NameOf(const Card& c) { return c.config ? c.config->Get<std::string>("name") : std::string(); }
bool Live(const Card& c) { return c.cardType != CardType::Used; }
bool Is(const Card& c, MonsterType kind) { return c.isMon && c.mt == kind; }
// A monster that is neither a trap monster nor a chest.
bool TrueMonster(const Card& c) {
    return c.isMon && c.mt != MonsterType::陷阱种 && c.mt != MonsterType::宝箱种 && c.boxType == BoxType::None;
}
// The attack that counts everywhere in these steps: the base value plus the card's separate
// addition.
int Attack(const Card& c) { return c.damage + c.damageAddit; }

engine::Routine Seconds(float s) { co_await engine::WaitSeconds{s}; }

// Looks the handle up again at each check, so a card destroyed in mid-animation ends the wait
// instead of leaving a dangling pointer.
engine::Routine WaitCard(CardRef card) {
    co_await engine::WaitWhile([card] {
        Card* c = card.Get();
        return c && c->onAnim;
    });
}

// Runs a card's value routine on the card.
void OnCard(Card& c, engine::Routine routine) { engine::Routines::Start(c.Owner(), std::move(routine)); }

void Outline(Card& c, bool on) {
    if (engine::SceneObject* o = c.waitForPickOutline.Get()) o->SetActive(on);
}

}  // namespace

struct BattleRoot::SpecialsSteps {
    // The flag lets later steps skip lowering the curtain twice and tells PropelSpecials that
    // there is one to lift at the end.
    static void Curtain(BattleRoot& r, const char* from) {
        r.ShowBlockBlack(from);
        r._curtainDown = true;
    }

    static void Outlines(BattleRoot& r, bool on) {
        for (const auto& h : r.cards)
            if (h) Outline(*h, on);
    }

    static std::vector<CardRef> LiveSlots(BattleRoot& r) {
        std::vector<CardRef> out;
        for (const auto& h : r.cards)
            if (h && Live(*h)) out.push_back(h);
        return out;
    }

    // An escaped humanoid takes the ambush slot.
    static engine::Routine Ambush(BattleRoot& r, int slotIdx) {
        // The handle is copied and tested again after each wait, because the slot's card may be
        // gone by the time the routine goes on.
        CardRef slot = r.cards[static_cast<size_t>(slotIdx)];
        if (!slot || r._humanoid.empty()) co_return;
        if (!r._curtainDown) Curtain(r, "人形种");
        int pick = G::Ram(0, static_cast<int>(r._humanoid.size()));
        CardDataPtr humanoid = r._humanoid[static_cast<size_t>(pick)];
        // Taken out of the list before the first wait, so the same record cannot be drawn for a
        // second ambush.
        r._humanoid.erase(r._humanoid.begin() + pick);
        // Outside challenges the card that is pushed out returns to the draw pool; without this
        // its record would be lost from the battle.
        if (r._type != BattleType::Challenge && slot->cardData) r._cg.push_back(slot->cardData);
        slot->Turn(0, true);
        co_await WaitCard(slot);
        if (!slot) co_return;
        slot->cardData = humanoid;
        // Passing the record's own hp brings the humanoid back with the health stored there, not
        // with a full bar.
        slot->Reset(humanoid->id, true, humanoid->hp, false);
        MsgBox::Show("MonsterEffect_4", NameOf(*slot));
        co_await Seconds(0.2f);
        if (!slot) co_return;
        slot->Turn(0, true);
        co_await WaitCard(slot);
    }

    // Each demon king eats at most one monster: the strongest first.
    static engine::Routine Devour(BattleRoot& r) {
        std::vector<CardRef> bosses, prey;
        for (const auto& h : r.cards) {
            if (!h || !Live(*h)) continue;
            if (Is(*h, MonsterType::魔王种)) bosses.push_back(h);
            else if (TrueMonster(*h)) prey.push_back(h);
        }
        // The strongest attack eats first; the stable sort keeps demon kings of equal attack in
        // slot order, left to right.
        std::stable_sort(bosses.begin(), bosses.end(),
                         [](const CardRef& a, const CardRef& b) { return Attack(*a) > Attack(*b); });
        // Shuffled so that taking the front entry below gives a random victim.
        G::ListRandom(prey);
        bool first = true;
        while (!bosses.empty()) {
            CardRef boss = bosses.front();
            bosses.erase(bosses.begin());
            CardRef victim;
            if (!prey.empty()) {
                victim = prey.front();
                prey.erase(prey.begin());
            } else if (!bosses.empty()) {
                // With no prey left, the strongest remaining demon king eats the weakest, taken
                // from the back. With attacks 9, 7 and 4 and one prey, 9 eats the prey, 7 eats 4,
                // and the list is empty.
                victim = bosses.back();
                bosses.pop_back();
            } else {
                // A last demon king with nothing to eat ends the sequence; if no one has eaten
                // before, the curtain has not been touched.
                break;
            }
            if (!boss || !victim) continue;
            if (first) {
                first = false;
                if (!r._curtainDown) {
                    Curtain(r, "魔王种");
                    co_await Seconds(0.5f);
                }
                co_await Seconds(0.1f);
                // The waits above may have outlived either card, so both handles are checked again
                // before they are used.
                if (!boss || !victim) continue;
            }
            MsgBox::Show("MonsterEffect_12", NameOf(*boss), NameOf(*victim));
            Outline(*boss, true);
            // An elite or another demon king is a big meal: hp rises by 20 here and 20 more below,
            // and attack by 5. Other victims give 10 hp, so a demon king with 30 hp ends at 40 or
            // at 70.
            bool big = (victim->cardData && victim->cardData->elite) || victim->mt == MonsterType::魔王种;
            int oldHp = boss->hp;
            int oldAtk = Attack(*boss);
            boss->hp += big ? 20 : 10;
            if (big) {
                if (boss->cardData) boss->cardData->damage += 5;
                // The record is raised first and then copied to the card, so both agree. Only a
                // card without a record raises its own value directly.
                boss->damage = boss->cardData ? boss->cardData->damage : boss->damage + 5;
                boss->hp += 20;
            }
            // The text counts to the whole gain at once, so it never shows less than the card has.
            if (boss->cardData) boss->cardData->hp = boss->hp;
            OnCard(*boss, boss->HpTextChange(oldHp, boss->hp, 0.1f, true));
            boss->PlayHurtEffect("hurt");
            if (big) OnCard(*boss, boss->DamgeTextChange(oldAtk, Attack(*boss), 0.1f, true, false));

            victim->hp = 0;
            // Marked spent at once, so Live fails for this slot and the later steps of the deal
            // pass over it.
            victim->cardType = CardType::Used;
            victim->AddCardVfx("Material/vfx_bit");
            // Raised before the wait below, which would otherwise have nothing to hold it and let
            // the next demon king eat at the same time.
            victim->onAnim = true;
            victim->PlayHurtEffect("hurt");
            r.PushToGrave(victim.Get());
            co_await WaitCard(victim);
            if (boss) Outline(*boss, false);
        }
    }

    // Illusions swap health and attack, plants grow, traps spring, fairy tales shuffle.
    static engine::Routine Wonders(BattleRoot& r) {
        // A first pass only collects what is present, so the curtain comes down once for all
        // kinds. The names are kept for the messages; plants count only after the player has
        // acted.
        std::vector<std::string> fairy, illusion;
        bool plant = false;
        for (const auto& h : r.cards) {
            if (!h || !Live(*h) || !h->isMon) continue;
            if (h->mt == MonsterType::童话种 && !r.buffMgr.IsForbid(MonsterType::童话种)) fairy.push_back(NameOf(*h));
            else if (h->mt == MonsterType::幻想种 && !r.buffMgr.IsForbid(MonsterType::幻想种))
                illusion.push_back(NameOf(*h));
            else if (h->mt == MonsterType::植物种 && !r.buffMgr.IsForbid(MonsterType::植物种) && r.started)
                plant = true;
        }
        if (!fairy.empty() || !illusion.empty() || plant) {
            if (r._curtainDown) co_await Seconds(0.5f);
            else Curtain(r, "童话或幻想或植物");
        }

        if (!illusion.empty()) {
            int pick = G::Ram(0, static_cast<int>(illusion.size()));
            // The swap hits every true monster in the hand, not just the illusions, and happens
            // once however many illusions there are. A monster with 12 hp and 5 attack becomes 5
            // hp and 12 attack; with 0 attack it would keep 1 hp.
            for (const auto& h : r.cards) {
                if (!h || !Live(*h) || !TrueMonster(*h)) continue;
                int hp = h->hp;
                int atk = Attack(*h);
                // At least 1 hit point: a live monster with none could never be beaten.
                OnCard(*h, h->ChangeHpDamage(hp, atk, std::max(1, atk), hp, 0.5f));
            }
            MsgBox::Show("MonsterEffect_10", illusion[static_cast<size_t>(pick)]);
            co_await Seconds(1.25f);
        }

        if (plant) {
            MsgBox::Show("MonsterEffect_5");
            std::vector<CardRef> plants;
            for (const auto& h : r.cards)
                if (h && Live(*h) && Is(*h, MonsterType::植物种)) plants.push_back(h);
            for (const auto& h : plants) OnCard(*h, h->SetHpAdd(2, 0, true));
            co_await Seconds(1);
            for (const auto& h : plants)
                if (h) Outline(*h, false);
        }

        // Traps spring before the shuffle, so a sprung trap is already spent and LiveSlots below
        // leaves it out.
        co_await r.TriggerTrap();

        if (!fairy.empty()) {
            if (!illusion.empty()) co_await Seconds(0.5f);
            std::vector<CardRef> live = LiveSlots(r);
            std::vector<CardDataPtr> deck;
            for (const auto& h : live) deck.push_back(h->cardData);
            // Only the records are shuffled while the slots keep their order, so pairing them by
            // index deals the same cards out anew. Live slots 0, 2 and 4 holding A, B and C may
            // come back holding C, A and B.
            G::ListRandom(deck);
            int pick = G::Ram(0, static_cast<int>(fairy.size()));
            MsgBox::Show("MonsterEffect_11", fairy[static_cast<size_t>(pick)]);
            co_await Seconds(0.5f);
            Outlines(r, false);
            r.TurnAllCards(false);
            // The flips must end before the records change, or a Reset would alter a card that is
            // still turning.
            co_await r.WaitAllCardAnimEnd();
            for (size_t k = 0; k < live.size(); ++k) {
                Card* slot = live[k].Get();
                const CardDataPtr& c = deck[k];
                if (!slot || !c) continue;
                // As designed, each card comes back from its record.
                slot->cardData = c;
                slot->Reset(c->id, c->type == CardType::魔物, c->hp, false);
                if (engine::SceneObject* fog = slot->fog.Get()) fog->SetActive(true);
            }
            r.ShowAllCards();
            co_await r.WaitAllCardAnimEnd();
        }

        // Does nothing if PropelSpecials has already run the pass for an ambush or a demon king.
        co_await r.BuffPass();
    }
};

// humanoidTo is the slot for an ambush; a value outside the board means none. With traits off,
// only the curses and the closing trap pass take effect.
engine::Routine BattleRoot::PropelSpecials(int humanoidTo) {
    _buffPassed = false;
    bool hasBoss = buffMgr.forbid != MonsterType::魔王种 &&
                   std::any_of(cards.begin(), cards.end(),
                               [](const engine::Handle<Card>& h) { return h && Is(*h, MonsterType::魔王种); });
    if (mFeatSwitch) {
        // Decided from the hand before the ambush. Should the ambush replace the only demon king,
        // Devour finds none and ends at once.
        bool devour = hasBoss;
        if (humanoidTo >= 0 && humanoidTo < SLOTS && !_humanoid.empty()) {
            co_await SpecialsSteps::Ambush(*this, humanoidTo);
            co_await BuffPass();
        } else if (hasBoss) {
            // The curses come before Devour, so what a demon king gains by eating is not worn down
            // in the same deal.
            co_await BuffPass();
        }
        if (devour) co_await SpecialsSteps::Devour(*this);
        co_await SpecialsSteps::Wonders(*this);
    } else {
        co_await BuffPass();
    }

    if (_curtainDown) {
        if (engine::SceneObject* curtain = preset ? preset->blackDot.Get() : nullptr)
            engine::TweenAnim::Restart(curtain, "out");
        SpecialsSteps::Outlines(*this, false);
    }
    // Runs after the other changes, so traits act on the settled hand. Live is tested for each
    // card in turn, since an earlier trait may have altered a later slot.
    for (const auto& h : cards)
        if (h && Live(*h) && mFeatSwitch && h->feat) h->feat->AftTurn(h.Get());
    // The only trap pass when traits are off. Otherwise it catches traps still live after the one
    // in Wonders; those already sprung are spent and skipped.
    co_await TriggerTrap();
}

engine::Routine BattleRoot::BuffPass() {
    if (_buffPassed) co_return;
    // Set before the first wait, so further calls in the same deal return at once.
    _buffPassed = true;
    bool curseAttack = buffMgr.Contains(CURSE_ATTACK);
    bool curseHealth = buffMgr.Contains(CURSE_HEALTH);
    bool changed = false;
    for (const auto& h : cards) {
        if (!h) continue;
        Card& c = *h;
        bool target = Live(c) && TrueMonster(c);
        int hp = c.hp;
        int atk = Attack(c);
        int newAtk = atk;
        int newHp = hp;
        // Each curse rolls separately for each monster, with about an even chance. Values of 1 are
        // left alone, and a cut stops at 1: attack 3 cut by 5 gives 1, not -2.
        if (curseAttack && target && atk > 1) {
            int roll = G::Ram(1, 10000);
            if (roll <= 5000) {
                int cut = G::Ram(0, 6);
                newAtk = std::max(1, atk - cut);
            }
        }
        if (curseHealth && target && hp > 1) {
            int roll = G::Ram(1, 10000);
            if (roll <= 5000) {
                int cut = G::Ram(0, 10);
                newHp = std::max(1, hp - cut);
            }
        }
        // A missed roll or a cut of 0 changes nothing. If this holds for all cards, the routine
        // ends with no curtain and no delay.
        if (newAtk == atk && newHp == hp) continue;
        OnCard(c, c.ChangeHpDamage(newHp, newAtk, 0.5f));
        changed = true;
    }
    if (!changed) co_return;
    // Set even if an earlier step has lowered the curtain, so that PropelSpecials lifts it
    // afterwards.
    _curtainDown = true;
    ShowBlockBlack("buff10030或buff10031");
    co_await engine::WaitSeconds{1};
}

engine::Routine BattleRoot::TriggerTrap() {
    for (const auto& h : cards) {
        Card* c = h.Get();
        // Nothing springs until the player has used a card or a skill, so the opening hand's traps
        // wait.
        if (!started || !c || !Live(*c) || c->cardType != CardType::魔物 || c->mt != MonsterType::陷阱种) continue;
        c->hp = 0;
        // Spent before the damage is dealt, so a later pass in the same deal cannot spring this
        // trap again.
        c->cardType = CardType::Used;
        player->ReduceHp(Attack(*c), 0);
        player->TriggerCardDebuff(c);
        PushToGrave(c);
        c->onAnim = true;
        c->PlayHurtEffect("hurt");
        BattleGUIHelper::RefreshPlayerUI(this, false);
        if (engine::SceneObject* fx = preset ? preset->hurtAnimWithoutCard.Get() : nullptr) {
            fx->SetActive(true);
            engine::TweenAnim::Restart(fx, "effect_on");
        }
        PushWaitGUI(GUIType::HurtFull);
        // Waiting inside the loop makes traps spring one at a time, left to right. The raw pointer
        // is not used after this point; the next turn of the loop fetches its own.
        co_await WaitAllCardAnimEnd();
    }
}
