#pragma once
// The hook interface of runes: the rune-stone runes and the run runes. The
// battle calls the slots; a rune overrides the ones it needs.
#include <optional>
#include <string>
#include <vector>

#include "foundation/registry/ContentRegistry.h"
#include "foundation/types/Types.h"

class Card;  // a board slot of the battle

// The stored fields of a rune, for its stored form: a rune lists them with
// v("name", field) in the order they are written.
class RuneFields {
public:
    virtual ~RuneFields() = default;
    virtual void operator()(const char* name, int& v) = 0;
    virtual void operator()(const char* name, float& v) = 0;
    virtual void operator()(const char* name, bool& v) = 0;
    virtual void operator()(const char* name, std::optional<std::string>& v) = 0;
    virtual void operator()(const char* name, std::vector<int>& v) = 0;
    virtual void operator()(const char* name, std::vector<float>& v) = 0;
    virtual void operator()(const char* name, Vec2& v) = 0;
    virtual void operator()(const char* name, Vec2Int& v) = 0;
};

class IRune : public ContentObject {
public:
    virtual void GenrVals(int level) { (void)level; }
    virtual void OnInit() {}
    virtual void OnBattleStart() {}
    virtual void OnRoundInc() {}
    virtual void BeforeRoundInc() {}
    virtual void AftRoundInc() {}
    virtual void OnEquipUse(CardType type) { (void)type; }
    virtual void BeforeHurt(Card* card, HurtActive active, int& damage) { (void)card, (void)active, (void)damage; }
    virtual void AftHurt(Card* card, HurtActive active) { (void)card, (void)active; }
    virtual void BeforeHurtPlayer(Card* card, int& damage) { (void)card, (void)damage; }
    virtual std::string GetDesc() { return {}; }
    virtual std::string GetName() { return {}; }
    virtual void OnDispose() {}
    // A switched-on stone's own rune moves to a new level: its lasting effect
    // goes from the old value to the new one. A rune whose effect cannot be
    // taken off and put on again without loss (a clamp) moves it by the difference.
    virtual void OnUpgrade(int level) {
        OnDispose();
        GenrVals(level);
        OnInit();
    }

    // The public fields that the saves keep (lv, val, mtVal, cd ...).
    virtual void Store(RuneFields& v) { (void)v; }
};
