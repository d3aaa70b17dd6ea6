#pragma once
// The run runes, adcbuff_1_1 to adcbuff_3_7: the one rune a dungeon run may
// carry (RuneCache::cur), bought at the magic tower, acting in every dungeon
// battle of the run until one is won. adcbuff_1_* raise a base value of the
// fighter for the battle, adcbuff_2_* strengthen equipment, buffs, heals or the
// draw pool, adcbuff_3_* act against monsters.
//
// The bounds of the roll and the other tuning are private and set by the
// constructor; the rolled values (val, mtVal) are stored with the run.
#include <array>
#include <string>

#include "foundation/meta/IRune.h"
#include "foundation/types/Types.h"

// A run rune without a value of its own: plain texts, no roll.
class RunRune : public IRune {
public:
    std::string GetName() override;
    // The row's "描述" as it stands.
    std::string GetDesc() override;
};

// A run rune with a value rolled once from _min to _max (both included) on the
// free stream; a float value is the drawn integer / 100.
template <class V>
class RolledRune : public RunRune {
public:
    V val{};

    void GenrVals(int level) override;
    // "描述" with the shown value: zoom × val, or val × 100 for a float value.
    std::string GetDesc() override;
    void Store(RuneFields& v) override;

protected:
    RolledRune(int min, int max, int zoom = 1) : _min(min), _max(max), _zoom(zoom) {}

private:
    int _min;
    int _max;
    int _zoom;
};

// A rolled value and a rolled monster kind, shown as {0} the kind, {1} the value.
class KindRune : public RolledRune<int> {
public:
    int mtVal = 0;  // a MonsterType value, 1 to 14

    void GenrVals(int level) override;
    std::string GetDesc() override;
    void Store(RuneFields& v) override;

protected:
    KindRune(int min, int max) : RolledRune(min, max) {}
    bool Aims(const Card* card) const;
};

// --- adcbuff_1_*: a base value of the fighter, set at the battle's set-up ---

// Maximum hit points + 5 × val, and the battle starts at full hit points.
class adcbuff_1_1 : public RolledRune<int> {
public:
    adcbuff_1_1() : RolledRune(2, 6, 5) {}
    void OnInit() override;
};

class adcbuff_1_2 : public RolledRune<int> {
public:
    adcbuff_1_2() : RolledRune(1, 2) {}
    void OnInit() override;
};

class adcbuff_1_3 : public RolledRune<int> {
public:
    adcbuff_1_3() : RolledRune(1, 2) {}
    void OnInit() override;
};

// Maximum stamina + 10 × val, and the battle's stamina starts full.
class adcbuff_1_4 : public RolledRune<int> {
public:
    adcbuff_1_4() : RolledRune(2, 10, 10) {}
    void OnInit() override;
};

class adcbuff_1_5 : public RolledRune<int> {
public:
    adcbuff_1_5() : RolledRune(3, 10) {}
    void OnInit() override;
};

class adcbuff_1_6 : public RolledRune<int> {
public:
    adcbuff_1_6() : RolledRune(1, 3) {}
    void OnInit() override;
};

class adcbuff_1_7 : public RolledRune<float> {
public:
    adcbuff_1_7() : RolledRune(10, 20) {}
    void OnInit() override;
};

// --- adcbuff_2_*: equipment, buffs, heals and the draw pool ---

// Every shield put on adds val to the defence bonus itself, so each addition
// outlives its shield and they add up over the battle.
class adcbuff_2_1 : public RolledRune<int> {
public:
    adcbuff_2_1() : RolledRune(1, 6) {}
    void OnEquipUse(CardType type) override;
};

// The same for every weapon and the attack bonus.
class adcbuff_2_2 : public RolledRune<int> {
public:
    adcbuff_2_2() : RolledRune(1, 6) {}
    void OnEquipUse(CardType type) override;
};

class adcbuff_2_3 : public RolledRune<int> {
public:
    adcbuff_2_3() : RolledRune(1, 5) {}
    void OnEquipUse(CardType type) override;
};

class adcbuff_2_4 : public RolledRune<int> {
public:
    adcbuff_2_4() : RolledRune(1, 5) {}
    void OnEquipUse(CardType type) override;
};

// Beneficial buffs of finite duration last val rounds longer.
class adcbuff_2_5 : public RolledRune<int> {
public:
    adcbuff_2_5() : RolledRune(1, 3) {}
    void OnInit() override;
};

// The heal bonus becomes val (0.10 to 0.30).
class adcbuff_2_6 : public RolledRune<float> {
public:
    adcbuff_2_6() : RolledRune(10, 30) {}
    void OnInit() override;
};

// Copies one item card of the draw pool into it, as a one-off card.
class adcbuff_2_7 : public RunRune {
public:
    void OnBattleStart() override;
};

// --- adcbuff_3_*: against monsters ---

// The player's own attacks on monsters of the kind deal val more.
class adcbuff_3_1 : public KindRune {
public:
    adcbuff_3_1() : KindRune(1, 3) {}
    void BeforeHurt(Card* card, HurtActive active, int& damage) override;
};

// After each deal of a started battle, a random living monster takes val.
class adcbuff_3_2 : public RolledRune<int> {
public:
    adcbuff_3_2() : RolledRune(1, 3) {}
    void AftRoundInc() override;
};

// Takes up to val monster cards out of the draw pool at the battle's start.
class adcbuff_3_3 : public RolledRune<int> {
public:
    adcbuff_3_3() : RolledRune(1, 2) {}
    void OnBattleStart() override;
};

// The player's own attacks on elite monsters deal val more.
class adcbuff_3_4 : public RolledRune<int> {
public:
    adcbuff_3_4() : RolledRune(1, 5) {}
    void BeforeHurt(Card* card, HurtActive active, int& damage) override;
};

// The player's own attack kills the monster outright with chance val (half
// that against an elite).
class adcbuff_3_5 : public RolledRune<float> {
public:
    adcbuff_3_5() : RolledRune(1, 5) {}
    void AftHurt(Card* card, HurtActive active) override;

private:
    float _eliteRatio = 0.5f;
};

// Switches off the traits of one random kind for each coming deal.
class adcbuff_3_6 : public RunRune {
public:
    void BeforeRoundInc() override;

private:
    std::array<MonsterType, 13> _ramList{MonsterType::物质种, MonsterType::野兽种, MonsterType::人形种,
                                         MonsterType::植物种, MonsterType::虫种,   MonsterType::恶魔种,
                                         MonsterType::亡灵种, MonsterType::深海种, MonsterType::幻想种,
                                         MonsterType::童话种, MonsterType::英雄种, MonsterType::魔王种,
                                         MonsterType::古龙种};
};

// Hits from monsters of the kind deal val less, never below 0.
class adcbuff_3_7 : public KindRune {
public:
    adcbuff_3_7() : KindRune(1, 3) {}
    void BeforeHurtPlayer(Card* card, int& damage) override;
};
