// Monster and item cards: identifiers, kinds, drops and the buffs they carry.
#include "tools/contentcheck/Checks.h"

#include <algorithm>

#include "foundation/tables/NamedIdentifiers.h"

namespace contentcheck {

// Checks the monster rows one by one and, along the way, gathers what the closing test on fiends
// needs to know about the whole table.
void CheckMonsters(Content& c) {
    const Table& t = c.Tab("魔物表");
    bool demon = false, ordinaryDemon = false;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const json& r = t.rows[i];
        const long long id = IntOr0(r, "ID");
        const int sp = static_cast<int>(IntOr0(r, "类型"));
        // A row without an ID reads as 0 and is reported here.
        if (id > NamedIdentifiers::kMaxMonsterId || id <= 0)
            c.Bad("魔物表", i, "a monster ID must be 1 to 99999 (the grave tells monsters from items by it)");
        if (!c.FindInt("魔物类型表", sp)) c.Bad("魔物表", i, "类型 " + std::to_string(sp) + " has no row in 魔物类型表");
        // The rule holds both ways: a chest species needs a listed ID, and a listed ID needs the
        // chest species. Comparing the two answers catches either mismatch, and the message tells
        // which one it was.
        if ((sp == kChest) != IsOneOf(static_cast<int>(id), NamedIdentifiers::kChests))
            c.Bad("魔物表", i, sp == kChest ? "a 宝箱种 monster must be one of the chests " + Listed(NamedIdentifiers::kChests)
                                          : "the chests " + Listed(NamedIdentifiers::kChests) + " must be of 类型 16 (宝箱种)");
        if (sp == kDemon) {
            demon = true;
            // One fiend that is not elite is enough; a missing 精英 cell reads as false and so
            // counts as ordinary.
            ordinaryDemon = ordinaryDemon || !Bool(r, "精英");
        }
        // DEBUFF holds a single identifier and may be empty, while DebuffID further down is a
        // list; both must point to existing buffs.
        const std::string debuff = Str(r, "DEBUFF");
        if (!debuff.empty() && !c.Has("BUFF表", debuff)) c.Bad("魔物表", i, "DEBUFF names " + debuff + ", which BUFF表 does not have");
        for (const auto& b : StrList(r, "DebuffID"))
            if (!c.Has("BUFF表", b)) c.Bad("魔物表", i, "DebuffID names " + b + ", which BUFF表 does not have");
        const auto [k, target] = Pair(r, "掉落");
        // Both numbers are cut to integers before any test, and a missing or malformed cell reads
        // as (0, 0), the same as an authored one.
        const long long kk = static_cast<long long>(k), tt = static_cast<long long>(target);
        if (kk == 0 && tt == 0) {
            // (0, 0) makes a monster carry one of the battle's dropItems; a
            // sprung snare never reaches the drop step, so its card would be lost.
            if (sp == kTrap) c.Bad("魔物表", i, "a snare (陷阱种) needs a 掉落 of its own, or it may swallow one of the battle's dropItems");
            continue;
        }
        // The first number picks the table for the second: (1, 500) must be a monster with ID 500,
        // while (3, 100200) must be an item. Zero or negative parts are caught first, so the
        // look-ups get positive numbers only.
        if (kk <= 0 || tt <= 0)
            c.Bad("魔物表", i, "掉落 (" + Fmt(k) + ", " + Fmt(target) + ") is neither (0, 0) nor a (kind, id) pair");
        else if (kk == 1 && !c.FindInt("魔物表", tt))
            c.Bad("魔物表", i, "掉落 names the monster " + std::to_string(tt) + ", which 魔物表 does not have");
        else if (kk > 1 && !c.FindInt("道具表", tt))
            c.Bad("魔物表", i, "掉落 names the item " + std::to_string(tt) + ", which 道具表 does not have");
    }
    if (demon && !ordinaryDemon)
        c.Report(t.file, "", "fiends (恶魔种) summon an ordinary fiend; at least one 恶魔种 row must have 精英 false");
}

// Checks that an item's ID, kind and subkind agree, then that healing and food cards carry their
// over-rounds buff exactly when they last longer than one round.
void CheckItems(Content& c) {
    const Table& t = c.Tab("道具表");
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const json& r = t.rows[i];
        const long long id = IntOr0(r, "ID");
        const int kind = static_cast<int>(IntOr0(r, "类型"));
        const int mini = static_cast<int>(IntOr0(r, "小类型"));
        // Uses the same limit as the monster check, so the two ID ranges cannot overlap.
        if (id <= NamedIdentifiers::kMaxMonsterId) c.Bad("道具表", i, "an item ID must be above 99999 (lower ones count as monsters)");
        if (kind < kTrapCard || kind > kEffect) c.Bad("道具表", i, "类型 " + std::to_string(kind) + " is no item card kind (1 to 7)");
        if (!c.FindInt("道具类型表", mini)) c.Bad("道具表", i, "小类型 " + std::to_string(mini) + " has no row in 道具类型表");
        if (kind == kWeapon && (mini < 1 || mini > 5)) c.Bad("道具表", i, "a weapon needs 小类型 1 to 5");
        if (kind == kShield && mini != 6) c.Bad("道具表", i, "a shield needs 小类型 6");
        // Completes the two tests above: subkinds 1 to 5 belong to weapons and 6 to shields, and
        // no other kind may use them.
        if (kind != kWeapon && kind != kShield && mini >= 1 && mini <= 6)
            c.Bad("道具表", i, "小类型 " + std::to_string(mini) + " is a weapon or shield kind, but 类型 is " + std::to_string(kind));
        const auto buffs = StrList(r, "BuffID");
        auto lists = [&buffs](std::string_view b) { return std::find(buffs.begin(), buffs.end(), b) != buffs.end(); };
        for (const auto& b : buffs)
            if (!c.Has("BUFF表", b)) c.Bad("道具表", i, "BuffID names " + b + ", which BUFF表 does not have");
        for (const auto& b : StrList(r, "DebuffID"))
            if (!c.Has("BUFF表", b)) c.Bad("道具表", i, "DebuffID names " + b + ", which BUFF表 does not have");
        if (kind == kHeal) {
            const auto heal = Pair(r, "生命恢复");
            const auto share = Pair(r, "生命恢复比");
            // A positive share takes precedence, and the rounds then come from the same pair. With
            // 生命恢复 (50, 1) and 生命恢复比 (0.2, 3) the card heals 0.2 over 3 rounds, so it needs the
            // buff.
            const double amount = share.first > 0 ? share.first : heal.first;
            const int rounds = static_cast<int>(share.first > 0 ? share.second : heal.second);
            if (amount <= 0 || rounds < 1) c.Bad("道具表", i, "a heal card needs 生命恢复 or 生命恢复比 with an amount and rounds of 1 or more");
            else if ((rounds > 1) != lists(NamedIdentifiers::kHealOverRoundsBuff))
                c.Bad("道具表", i, rounds > 1 ? "a heal over several rounds needs buff10000 in BuffID"
                                            : "a heal at once must not list buff10000");
        } else if (lists(NamedIdentifiers::kHealOverRoundsBuff)) {
            c.Bad("道具表", i, "only heal cards may list buff10000");
        }
        if (kind == kFood) {
            const auto power = Pair(r, "体力");
            // Exactly one round counts as instant: (30, 1) must not list the buff, and (30, 3)
            // must list it.
            const bool instant = power.first > 0 && static_cast<int>(power.second) == 1;
            if (power.first <= 0 || power.second < 1) c.Bad("道具表", i, "a food card needs 体力 (amount, rounds)");
            else if (instant == lists(NamedIdentifiers::kFoodOverRoundsBuff))
                c.Bad("道具表", i, instant ? "food eaten at once must not list buff20000"
                                         : "food over several rounds needs buff20000 in BuffID");
        } else if (lists(NamedIdentifiers::kFoodOverRoundsBuff)) {
            c.Bad("道具表", i, "only food cards may list buff20000");
        }
    }
    for (long long id : NamedIdentifiers::kEffectItems) {
        const json* r = c.FindInt("道具表", id);
        // An item absent from the table passes; only a row of the wrong kind is reported.
        if (r && IntOr0(*r, "类型") != kEffect) c.Report(t.file, "ID " + std::to_string(id), "the code uses item " + std::to_string(id) + " as an effect card (类型 7)");
    }
}

}  // namespace contentcheck
