/*
 * Hands the members of each record, by name and reference, to a visitor that either writes or
 * fills them. The names are the keys in the stored documents, so a renamed one is no longer found
 * at load and its field keeps the default. The order of the calls is the order in the written
 * text; the reader tries the document's next member first and searches only on a miss, so a moved
 * call still reads older saves. A member left out here is neither saved nor restored. Nested
 * records, lists and maps are handled by the visitor according to the field's type.
 */
#pragma once
// The stored members of every record, in their stored order. One list serves
// both the writer and the reader: v("name", field).
#include "foundation/meta/RuneStone.h"
#include "foundation/saves/BattleData.h"
#include "foundation/saves/BuffRecord.h"
#include "foundation/saves/CacheSave.h"
#include "foundation/saves/CardBag.h"
#include "foundation/saves/CardData.h"
#include "foundation/saves/ChallengeData.h"
#include "foundation/saves/Money.h"
#include "foundation/saves/Peak.h"
#include "foundation/saves/PlayerRecord.h"
#include "foundation/saves/PracticeData.h"
#include "foundation/saves/RuneCache.h"
#include "foundation/saves/ShopCache.h"
#include "foundation/saves/StashSave.h"

template <class V>
void StoreFields(V& v, CardData& r) {
    v("id", r.id);
    v("dur", r.dur);
    v("def", r.def);
    v("damage", r.damage);
    v("crit", r.crit);
    v("dodge", r.dodge);
    v("accurate", r.accurate);
    v("healRound", r.healRound);
    v("curse", r.curse);
    v("block", r.block);
    v("sunder", r.sunder);
    v("storm", r.storm);
    v("heal", r.heal);
    v("healP", r.healP);
    v("power", r.power);
    v("num", r.num);
    v("type", r.type);
    v("hp", r.hp);
    v("hpTotal", r.hpTotal);
    v("elite", r.elite);
    v("upgrade", r.upgrade);
    v("TP", r.TP);
    v("summon", r.summon);
    v("isNew", r.isNew);
}

template <class V>
void StoreFields(V& v, CardBag& r) {
    v("general", r.general);
    v("dungeonMons", r.dungeonMons);
    v("giftCards", r.giftCards);
}

template <class V>
void StoreFields(V& v, Buffs::BuffRecord& r) {
    v("id", r.id);
    v("round", r.round);
    v("val", r.val);
    v("needIcon", r.needIcon);
    v("used", r.used);
    v("layer", r.layer);
}

// PlayerRecord declares this function a friend because _crystal is private. The reader fills that
// field directly, so OnCrystalSet does not run during a load.
template <class V>
void StoreFields(V& v, PlayerRecord& r) {
    v("hp", r.hp);
    v("hpTotal", r.hpTotal);
    v("atk", r.atk);
    v("def", r.def);
    v("atkAdd", r.atkAdd);
    v("atkAddRound", r.atkAddRound);
    v("atkAddOverflow", r.atkAddOverflow);
    v("atkRoundOverflow", r.atkRoundOverflow);
    v("crystalTotal", r.crystalTotal);
    v("lv", r.lv);
    v("exp", r.exp);
    v("weaponId", r.weaponId);
    v("shieldId", r.shieldId);
    v("atkAddRoundTotal", r.atkAddRoundTotal);
    v("defAddOverflow", r.defAddOverflow);
    v("defRoundOverflow", r.defRoundOverflow);
    v("defAdd", r.defAdd);
    v("defAddRound", r.defAddRound);
    v("defAddRoundTotal", r.defAddRoundTotal);
    v("healExt", r.healExt);
    // Both cards are stored as whole nested records, or as null when the fighter has none.
    v("wCd", r.wCd);
    v("sCd", r.sCd);
    v("accurate", r.accurate);
    v("block", r.block);
    // Stored as the enumerator's number, so renumbering PlayerState would change what existing
    // saves mean.
    v("state", r.state);
    v("playerId", r.playerId);
    v("dodge", r.dodge);
    v("crit", r.crit);
    v("healRound", r.healRound);
    v("curse", r.curse);
    v("jumpTimes", r.jumpTimes);
    v("maxJumpTimes", r.maxJumpTimes);
    v("jumpRoundAdd", r.jumpRoundAdd);
    v("talentHpTotal", r.talentHpTotal);
    v("talentAtk", r.talentAtk);
    v("talentDef", r.talentDef);
    v("talentWeaponDur", r.talentWeaponDur);
    v("talentShieldDur", r.talentShieldDur);
    v("keys", r.keys);
    v("initBySkills", r.initBySkills);
    v("weaponType", r.weaponType);
    v("wPower", r.wPower);
    // The one stored property; read back while root is empty, as its setter would.
    v("crystal", r._crystal);
}

template <class V>
void StoreFields(V& v, BattleData::Replace& r) {
    v("idx", r.idx);
    v("type", r.type);
    v("cardData", r.cardData);
}

template <class V>
void StoreFields(V& v, BattleData& r) {
    v("fever", r.fever);
    v("triggerFeverTimes", r.triggerFeverTimes);
    v("invincible", r.invincible);
    v("violent", r.violent);
    v("itemProbAtten", r.itemProbAtten);
    v("escapeTimes", r.escapeTimes);
    v("initPlayerSkills", r.initPlayerSkills);
    v("player", r.player);
    v("buffs", r.buffs);
    v("cards", r.cards);
    v("skills", r.skills);
    v("activeSkillTimes", r.activeSkillTimes);
    v("forbid", r.forbid);
    v("replaces", r.replaces);
}

// The carried rune is polymorphic: its class name is stored with it and decides which class is
// made at load. Without a carried rune the member is null.
template <class V>
void StoreFields(V& v, RuneCache& r) {
    v("mapRunes", r.mapRunes);
    v("cur", r.cur);
}

// A sold-out good is stored too, with the type Empty, so the shelf keeps its slots after a load.
template <class V>
void StoreFields(V& v, ShopCache::ShopItem& r) {
    v("type", r.type);
    v("id", r.id);
    v("amount", r.amount);
    v("goodsAmount", r.goodsAmount);
}

// The weights and the count limits stay out, so a change to them reaches the next generated shelf
// while a stored one is read back as it was.
template <class V>
void StoreFields(V& v, ShopCache& r) {
    v("goods", r.goods);
}

// Maps nest as objects with text keys: progress 0.5 on level 3 of difficulty 1 is stored as
// {"1":{"3":0.5}} under "practices".
template <class V>
void StoreFields(V& v, Peak& r) {
    v("challengeLayer", r.challengeLayer);
    v("challengeTimes", r.challengeTimes);
    v("practices", r.practices);
}

template <class V>
void StoreFields(V& v, CacheSave::MapCache::MapCellCache& r) {
    v("idx", r.idx);
    v("id", r.id);
    v("cid", r.cid);
    v("entranceIdx", r.entranceIdx);
    v("action", r.action);
    v("type", r.type);
    v("broken", r.broken);
    v("boxPreType", r.boxPreType);
}

template <class V>
void StoreFields(V& v, CacheSave::MapCache& r) {
    v("row", r.row);
    v("col", r.col);
    v("byRow", r.byRow);
    v("entrances", r.entrances);
    v("confirm", r.confirm);
    v("elemts", r.elemts);
    v("scale", r.scale);
    v("pos", r.pos);
    v("fightTimes", r.fightTimes);
    // This spelling is the stored key; another one would leave the debris at its default when an
    // existing save is read.
    v("curseDebirs", r.curseDebirs);
    v("magicStone", r.magicStone);
    v("gold", r.gold);
    v("useMagicTimes", r.useMagicTimes);
    v("mapId", r.mapId);
}

template <class V>
void StoreFields(V& v, CacheSave::MapCtrler& r) {
    v("sizeId", r.sizeId);
    v("mapId", r.mapId);
    v("seed", r.seed);
    v("useRound", r.useRound);
    v("percent", r.percent);
    v("nextTime", r.nextTime);
    v("descIdx", r.descIdx);
    v("allMon", r.allMon);
    v("killed", r.killed);
}

// Pointers may be null here and are then stored as null. ShopCache::Buy counts on that: it refuses
// to sell without a map and makes a missing card bag.
template <class V>
void StoreFields(V& v, CacheSave& r) {
    v("imgs", r.imgs);
    v("logicMap", r.logicMap);
    v("map", r.map);
    v("mapCtrler", r.mapCtrler);
    v("cardBag", r.cardBag);
    v("runes", r.runes);
    v("shop", r.shop);
    v("next", r.next);
    v("dungeonEnter", r.dungeonEnter);
}

template <class V>
void StoreFields(V& v, StashSave::LineSave& r) {
    v("playerId", r.playerId);
    v("lines", r.lines);
    v("stars", r.stars);
}

// The reset event is left out, and reading does not raise it.
template <class V>
void StoreFields(V& v, Money& r) {
    v("crystal", r.crystal);
    v("power", r.power);
    v("coin", r.coin);
    v("boxDebris", r.boxDebris);
}

template <class V>
void StoreFields(V& v, RuneStone& r) {
    v("cid", r.cid);
    v("active", r.active);
    v("amount", r.amount);
    v("lv", r.lv);
}

template <class V>
void StoreFields(V& v, ChallengeData& r) {
    v("difficulty", r.difficulty);
    v("layer", r.layer);
    v("playerId", r.playerId);
    v("passedLayer", r.passedLayer);
    v("entered", r.entered);
    v("battle", r.battle);
}

// maxIds is left out, so it is empty right after a read and has to be rebuilt from passed before
// it is used.
template <class V>
void StoreFields(V& v, PracticeData& r) {
    v("lastId", r.lastId);
    v("difficulty", r.difficulty);
    v("passed", r.passed);
}

// onPracticeUnlock, _linesById and _unlockedDifficulties are left out, so right after a read they
// still hold their initial values. An index into lines must be built again from the stored list.
template <class V>
void StoreFields(V& v, StashSave& r) {
    // Stays at -1 when the document has no seed or a null one.
    v("seed", r.seed);
    v("mapSize", r.mapSize);
    v("challengeData", r.challengeData);
    v("practiceData", r.practiceData);
    v("talents", r.talents);
    v("featUnlock", r.featUnlock);
    v("itemFeatUnlock", r.itemFeatUnlock);
    v("talentUnlock", r.talentUnlock);
    v("lines", r.lines);
    v("peak", r.peak);
    v("runeDebris", r.runeDebris);
    v("boxOpenTimes", r.boxOpenTimes);
    // A rune whose class is not known is kept in its place in this list and written back with its
    // stored members.
    v("runes", r.runes);
    v("runeStones", r.runeStones);
    v("money", r.money);
    v("hallows", r.hallows);
}
