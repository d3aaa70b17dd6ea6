#pragma once
// The buff list's rules (add, refresh, group replacement, removal) and the
// battle-wide modifiers that effects set. One per controller (BattleRoot::buffMgr);
// every operation works on the list of BattleRoot::inst.
#include <optional>
#include <string>

#include "battle/buffs/Buff.h"
#include "foundation/types/Types.h"

class Card;

class BuffManager {
public:
    // Marker buffs and the screen effects under the big canvas that follow the counters.
    static inline const std::string INVINCIBLE_MARKER = "buff10038";
    static inline const std::string VIOLENT_MARKER = "buff10037";
    static inline const std::string RUNE_ICON = "buff30000";
    static inline const std::string INVINCIBLE_EFFECT = "Panel_effect/effect_wudi";
    static inline const std::string INVINCIBLE_IMAGE = "img_effectwudi";
    static inline const std::string INVINCIBLE_IMAGE2 = "img_effectwudi2";
    static inline const std::string VIOLENT_EFFECT = "Panel_effect/effect_kb";
    static inline const std::string VIOLENT_IMAGE = "img_effectkb";
    static inline const std::string VIOLENT_IMAGE2 = "img_effectkb2";

    int atkAdd = 0;
    int defAdd = 0;
    float critAdd = 0;
    float palsy = 0;    // chance that the player's hit paralyses the monster
    float vampire = 0;  // share of the damage dealt that the player regains
    bool forbidDevil = false;
    bool forbidWorm = false;
    bool forbidIllusion = false;
    bool forbidFairy = false;
    int challengeItemProb = 0;  // per 10000
    int challengeDropProb = 0;  // per 10000
    MonsterType forbid = MonsterType::None;
    int gainRoundAdd = 0;  // added to every finite beneficial buff

    // Each identifier of the card's "BuffID" list (a spent non-monster card).
    void Add(Card* card, CardType cardType);
    // One buff taken from a card (items; a monster's "DEBUFF" with 魔物).
    void Add(const std::string& bid, Card* card, CardType cardType);
    // The general add; round absent takes the table's "持续回合". The new buff,
    // or null when refused, only refreshed, or without an effect class.
    Buffs::BuffPtr Add(const std::string& bid, Vec2 healVal, std::optional<int> round = std::nullopt);
    // Whether a live buff has the identifier; a finished buff not yet swept
    // does not count (a re-add then makes a new buff).
    bool Contains(const std::string& bid) const;
    // Ends the first live buff with the identifier; sweeps in any case.
    void Remove(const std::string& bid);
    void RemoveAll(bool isDebuff);
    // The round advance's pass: each buff not yet used this round is used, a
    // finished one ends, every use flag is cleared, then the list is swept.
    void RoundPass();
    bool IsForbid(MonsterType mt) const;

    // Rounds of invincibility and of violence: properties that never go below 0
    // and bring the marker and the screen effect in line when written.
    int invincible() const { return _invincible; }
    void invincible(int value);
    int violent() const { return _violent; }
    void violent(int value);
    void ResetInvincibleVfx();
    void ResetViolentVfx();
    // Ends every buff and resets every modifier (end and quit of a battle).
    void Clear();

private:
    // Drops the finished buffs; one that never ran its removal runs it now.
    static void Sweep();

    int _invincible = 0;
    int _violent = 0;
};
