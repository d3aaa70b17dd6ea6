#pragma once
// Recording stand-ins for the content the battle calls (runes, weapon and
// monster traits, skills), each writing what it saw into a shared list, and
// probes that tell whether another part of the battle already does its work.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/card/Card.h"
#include "battle/card/IMonsFeat.h"
#include "battle/player/IWeaponFeat.h"
#include "battle/player/Player.h"
#include "battle/control/BattleRoot.h"
#include "battle/skills/ISkill.h"
#include "battle/skills/SkillBinder.h"
#include "foundation/meta/IRune.h"
#include "foundation/registry/ContentRegistry.h"

namespace battlefakes {

using Trace = std::vector<std::string>;

class RecordingRune : public IRune {
public:
    explicit RecordingRune(Trace* t, std::string name = "rune") : _t(t), _name(std::move(name)) {}
    std::optional<int> setDamage;  // BeforeHurt leaves this damage
    void OnInit() override { _t->push_back(_name + ".OnInit"); }
    void OnBattleStart() override { _t->push_back(_name + ".OnBattleStart"); }
    void BeforeHurt(Card* card, HurtActive, int& damage) override {
        _t->push_back(_name + ".BeforeHurt");
        _hpBefore = card->hp;
        if (setDamage) damage = *setDamage;
    }
    void AftHurt(Card* card, HurtActive) override {
        if (card->hp != _hpBefore) _t->push_back("hp change");
        _t->push_back(_name + ".AftHurt");
    }
    void BeforeHurtPlayer(Card*, int&) override { _t->push_back(_name + ".BeforeHurtPlayer"); }

private:
    Trace* _t;
    std::string _name;
    int _hpBefore = 0;
};

class RecordingWeapon : public IWeaponFeat {
public:
    explicit RecordingWeapon(Trace* t) : _t(t) {}
    void OnUsed(Player*) override { _t->push_back("weapon.OnUsed"); }
    void BeforeUse(Player*, int&, HurtActive) override { _t->push_back("weapon.BeforeUse"); }

private:
    Trace* _t;
};

class RecordingTrait : public IMonsFeat {
public:
    explicit RecordingTrait(Trace* t) : _t(t) {}
    std::vector<int> damages;  // the damage each BeforeHurt saw
    std::vector<bool> dodges;
    std::function<void(int&, bool&, bool&, bool&)> change;  // what BeforeHurt does to the hit
    int beforeTurns = 0;
    void BeforeTurn(Card*) override { ++beforeTurns; }
    void AftTurn(Card*) override {}
    void BeforeHurt(Card*, HurtActive, int& damage, bool& dodge, bool& crit, bool& safe) override {
        _t->push_back("feat.BeforeHurt");
        damages.push_back(damage);
        dodges.push_back(dodge);
        if (change) change(damage, dodge, crit, safe);
    }
    bool BeforeRecycle(Card*) override { return true; }
    void OnHurt(Card*, HurtActive) override { _t->push_back("feat.OnHurt"); }
    void AftKillTurn(Card*) override {}
    bool GUIEnd() override { return true; }

private:
    Trace* _t;
};

// A skill that writes every call of its slots into a trace.
class RecordingSkill : public Skills::ISkill {
public:
    static inline Trace* trace = nullptr;
    static inline bool allow = true;  // what Check answers
    std::vector<int> applied;
    void Init() override { Note("Init"); }
    bool Check() override {
        Note("Check");
        return allow;
    }
    void OnUse() override { Note("OnUse"); }
    void Dispose() override { Note("Dispose"); }
    std::optional<std::vector<int>> Stash() override { return std::nullopt; }
    void Apply(const std::vector<int>& vals) override {
        applied = vals;
        Note("Apply");
    }
    void Clear() override {}

private:
    void Note(const char* what) {
        if (trace) trace->push_back(ClassName() + "." + what);
    }
};

// Stands a recording skill in for a skill identifier while alive (or, with
// none, removes the skill's class).
class SkillStandIn {
public:
    explicit SkillStandIn(std::string id, bool present = true) : _name(SkillBinder::CLASS_PREFIX + std::move(id)) {
        ContentRegistry::Maker maker;
        if (present) maker = [] { return std::make_shared<RecordingSkill>(); };
        _prev = ContentRegistry::Swap(_name, std::move(maker));
    }
    ~SkillStandIn() { ContentRegistry::Swap(_name, std::move(_prev)); }
    SkillStandIn(const SkillStandIn&) = delete;
    SkillStandIn& operator=(const SkillStandIn&) = delete;

private:
    std::string _name;
    ContentRegistry::Maker _prev;
};

// --- Probes: whether the parts of the battle this one hands work to do it yet ---

// The fighter's attack counts its base attack.
inline bool AttackCounts(Player& p) {
    int saved = p.atk;
    p.atk = 7;
    bool ok = p.GetAttack(AttrType::All) >= 7;
    p.atk = saved;
    return ok;
}

}  // namespace battlefakes
