#pragma once
// The runes of the rune stones, tzbuff_1 to tzbuff_14. A stone's own rune
// carries its texts and the bonus that switching the stone on or off, or
// upgrading it, puts on the challenge ladder's saved fighter; the battle
// instances in StashSave::runes act in challenge battles.
//
// Each class keeps its five values by level (0 to 4) in a private list that
// its constructor fills; the level and what it rolled (val, mtVal, cd) are
// stored with the stash.
#include <array>
#include <memory>
#include <string>

#include "content/buffs/RuneMarkBuffs.h"
#include "foundation/meta/IRune.h"
#include "foundation/types/Types.h"
#include "platform/engine/Object.h"

class BattleData;
class BuffIcon;
class PlayerRecord;

// The level, the name with the level and the one error of a level outside
// the value lists.
class StoneRune : public IRune {
public:
    int lv = 0;

    // The row's "name" as a format with the level shown from 1 to 5.
    std::string GetName() override;

protected:
    // lv = level unless level is -1.
    void SetLevel(int level);
    // The list index of lv: a level outside 0..4 (a tampered stash) is logged
    // and reads the nearest end of the lists.
    size_t Index() const;

    // The ladder's saved fighter and battle, or null when there is none.
    static PlayerRecord* SavedFighter();
    static BattleData* SavedBattle();
};

// A stone with a value per level: val = the value of lv.
template <class V>
class ValueStone : public StoneRune {
public:
    V val{};

    void GenrVals(int level) override;
    // "描述" with val (a float stone shows val × 100).
    std::string GetDesc() override;
    void Store(RuneFields& v) override;

protected:
    explicit ValueStone(const std::array<V, 5>& vals) : _vals(vals) {}

private:
    std::array<V, 5> _vals;
};

// Stones 1, 2 and 4: a base value of the saved fighter.
class tzbuff_1 : public ValueStone<int> {
public:
    tzbuff_1() : ValueStone({1, 2, 3, 4, 5}) {}
    void OnInit() override;
    void OnDispose() override;
};

class tzbuff_2 : public ValueStone<int> {
public:
    tzbuff_2() : ValueStone({1, 2, 3, 4, 5}) {}
    void OnInit() override;
    void OnDispose() override;
};

// Stone 3: the saved fighter's maximum hit points; taking it off clamps the
// hit points. An upgrade moves the maximum by the difference only, so it never
// costs hit points.
class tzbuff_3 : public ValueStone<int> {
public:
    tzbuff_3() : ValueStone({5, 10, 15, 20, 25}) {}
    void OnInit() override;
    void OnDispose() override;
    void OnUpgrade(int level) override;
};

class tzbuff_4 : public ValueStone<float> {
public:
    tzbuff_4() : ValueStone({0.03f, 0.06f, 0.09f, 0.12f, 0.15f}) {}
    void OnInit() override;
    void OnDispose() override;
};

// Stones 5, 6, 8, 9 and 14 have no effect of their own: the code their bonus
// concerns reads the stone (StoneBonus). Their runes serve for the texts.
class tzbuff_5 : public ValueStone<float> {
public:
    tzbuff_5();
};

class tzbuff_6 : public ValueStone<float> {
public:
    tzbuff_6();
};

// Stone 7: the saved fighter's maximum stamina, as stone 3 does hit points.
class tzbuff_7 : public ValueStone<int> {
public:
    tzbuff_7() : ValueStone({10, 20, 30, 40, 50}) {}
    void OnInit() override;
    void OnDispose() override;
    void OnUpgrade(int level) override;
};

class tzbuff_8 : public ValueStone<float> {
public:
    tzbuff_8();
};

class tzbuff_9 : public ValueStone<float> {
public:
    tzbuff_9();
};

// Stones 10 and 11: a monster kind, drawn at the first battle start and anew
// at each round advance, with an icon on the battle's buff panel that shows it.
class KindStone : public ValueStone<int> {
public:
    int mtVal = 0;  // a MonsterType value; 0 until first drawn

    ~KindStone() override;
    void OnBattleStart() override;
    void OnRoundInc() override;
    void Store(RuneFields& v) override;

    // Replaces the rune's icon by one for the current kind and value.
    void CreateIcon();
    BuffIcon* Icon() const;

protected:
    KindStone(std::string markId, std::string picture);
    bool Aims(const Card* card) const;

private:
    std::string _markId;   // the buff row the icon shows
    std::string _picture;  // resources path of the icon's picture, before the kind
    engine::Handle<BuffIcon> _icon;
    std::shared_ptr<Buffs::Buff> _mark;  // the icon's display-only record
};

class tzbuff_10 : public KindStone {
public:
    tzbuff_10() : KindStone("buff30001", "Images/BuffIcon/type_1_") {}
    // The player's own attacks on monsters of the kind deal val more.
    void BeforeHurt(Card* card, HurtActive active, int& damage) override;
};

class tzbuff_11 : public KindStone {
public:
    tzbuff_11() : KindStone("buff30002", "Images/BuffIcon/type_2_") {}
    // Hits from monsters of the kind deal val less, never below 0.
    void BeforeHurtPlayer(Card* card, int& damage) override;
};

// Stones 12 and 13: now and then a monster slot of the coming challenge deal
// becomes a shield (12) or a weapon (13), then the rune waits out its cooldown.
class SupplyStone : public StoneRune {
public:
    int cd = 0;  // round advances left before the rune may act again

    void GenrVals(int level) override;
    // "描述" with the cooldown length of the level.
    std::string GetDesc() override;
    void OnRoundInc() override;
    // Withdraws the rune's pending replacements from the saved battle.
    void OnDispose() override;
    void Store(RuneFields& v) override;

protected:
    explicit SupplyStone(CardType supply) : _supply(supply) {}

private:
    std::array<int, 5> _vals{9, 8, 7, 6, 5};
    CardType _supply;
};

class tzbuff_12 : public SupplyStone {
public:
    tzbuff_12() : SupplyStone(CardType::盾牌) {}
};

class tzbuff_13 : public SupplyStone {
public:
    tzbuff_13() : SupplyStone(CardType::武器) {}
};

class tzbuff_14 : public ValueStone<float> {
public:
    tzbuff_14();
};
