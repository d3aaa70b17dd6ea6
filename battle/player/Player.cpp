// The fighter's rules: hits on the player with their ordered steps, hit-point
// and stamina changes, equipment on and off, and the values the hit pipeline reads.
#include "battle/player/Player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/buffs/BuffManager.h"
#include "battle/card/Card.h"
#include "battle/display/BattleGUIHelper.h"
#include "battle/player/BattleRunes.h"
#include "battle/player/WeaponFactory.h"
#include "battle/preset/RootPreset.h"
#include "battle/control/BattleRoot.h"
#include "foundation/helpers/G.h"
#include "foundation/meta/Talent.h"
#include "foundation/notices/MsgBox.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnim.h"

namespace {

constexpr const char* ROLES = "角色表";
constexpr const char* ITEMS = "道具表";
constexpr const char* ITEM_KINDS = "道具类型表";
constexpr const char* TALENTS = "天赋表";

// Chance rolls are out of 10000; a chance is a fraction.
constexpr int CHANCE_SCALE = 10000;
// The ancient dragon breaks a surviving shield at this roll or below (10 %).
constexpr int DRAGON_BREAK = 1000;
constexpr int VIOLENT_FACTOR = 3;

// Rounds a fraction times a whole number up. Fractions are stored as floats
// (0.2f is a hair above 0.2), so they are read back to six decimals first;
// a product that is whole in decimals must not round one too high.
int CeilMul(double k, int v) {
    const double x = std::round(k * 1e6) / 1e6 * v;
    // For 0.2f times 10 the raw product is slightly above 2 and would round up to 3; read back as
    // 0.2 it gives 2. The small margin taken off absorbs what error the double product still
    // carries.
    return static_cast<int>(std::ceil(x - 1e-9 * std::max(1.0, std::abs(x))));
}

// The controller the fighter belongs to: its own link, else the battle's.
BattleRoot* RootOf(const Player& p) { return p.root.Get() ? p.root.Get() : BattleRoot::inst; }

int Invincible(const BattleRoot* r) { return r ? r->buffMgr.invincible() : 0; }

// Running tweens are killed first, so equipping twice in quick succession doesn't leave two pulses
// working on the same object.
void RestartEquipPulse(engine::SceneObject* obj) {
    if (!obj) return;
    engine::Tweens::Kill(obj);
    engine::TweenAnim::Restart(obj, "equip");
}

void RemoveBuffsOf(BattleRoot* r, int itemId) {
    if (!r) return;
    for (const std::string& bid : ConfigRead::Get<std::vector<std::string>>(ITEMS, itemId, "BuffID"))
        r->buffMgr.Remove(bid);
}

}  // namespace

Player::Player() = default;

Player::Player(const PlayerRecord& src) {
    // Clone must come first: InitConf looks up the role by the playerId it copies, and the trait
    // is made from the copied weapon fields.
    Clone(src);
    InitConf();
    if (weaponId > 0) weaponFeat = WeaponFactory::Create(weaponType);
}

Player::Player(int id, int hpBase, int atkBase, int defBase) {
    playerId = id;
    if (Talent::inst) {
        for (ConfigRead::Row t : ConfigRead::GetEntities(TALENTS, "角色ID", id)) {
            // Talents the player doesn't have are skipped; the rest add up, and their durability
            // bonuses are used later, when a weapon or shield is put on.
            if (!Talent::inst->Get(t->Get<std::string>("ID"))) continue;
            talentHpTotal += t->Get<int32_t>("生命上限");
            talentAtk += t->Get<int32_t>("基础攻击");
            talentDef += t->Get<int32_t>("基础防御");
            talentWeaponDur += t->Get<int32_t>("新武器耐久");
            talentShieldDur += t->Get<int32_t>("新防具耐久");
        }
    }
    InitConf();
    // A missing role row reads the logged defaults.
    auto role = [this](const char* field) {
        return config ? config->Get<int32_t>(field) : ConfigRead::Get<int32_t>(ROLES, playerId, field);
    };
    // Hit points stay at the role's base; the set-up fills them to the total.
    hp = hpBase;
    hpTotal = hpBase + talentHpTotal;
    atk = atkBase + talentAtk;
    def = defBase + talentDef;
    // The table holds whole percents: 15 becomes 0.15.
    dodge = static_cast<float>(role("闪避")) / 100.0f;
    crit = static_cast<float>(role("暴击")) / 100.0f;
    accurate = static_cast<float>(role("精准")) / 100.0f;
    block = role("招架");
    crystalTotal = role("技能资源");
    crystal(crystalTotal);
    maxJumpTimes = role("体力");
    jumpTimes = maxJumpTimes;
    if (BattleRoot::inst && BattleRoot::inst->preset) jumpRoundAdd = BattleRoot::inst->preset->jumpTimesRoundAdd;
}

void Player::InitConf() { config = ConfigRead::GetEntity(ROLES, playerId); }

void Player::InitCrystal() {
    bool full = config ? config->Get<bool>("开局满") : ConfigRead::Get<bool>(ROLES, playerId, "开局满");
    crystal(full ? crystalTotal : 0);
}

void Player::Clone(const PlayerRecord& src) {
    if (&src == this) return;
    PlayerRecord::operator=(src);
    crystal(src.crystal());
    // A stored fighter's overflows are the ones its held equipment received.
    _atkOverflowOn = weaponId != 0 ? atkAddOverflow : 0;
    _defOverflowOn = shieldId != 0 ? defAddOverflow : 0;
}

PlayerRecordPtr Player::ToRecord() const {
    // The cast cuts the fighter down to its record part, so what Player itself adds stays out of
    // the copy.
    return std::make_shared<PlayerRecord>(static_cast<const PlayerRecord&>(*this));
}

void Player::Hitted(Card* card, int damage, bool showText, int hurt) {
    BattleRoot* r = RootOf(*this);
    // A dodge ends the hit before anything else happens: no debuff, no shield wear, no vampire
    // heal and no rune call. With a dodge of 0.15, rolls up to 1500 dodge.
    int dodgeRoll = G::Ram(1, CHANCE_SCALE);
    // The chance in ten-thousandths, as written (float sums of chances drift).
    if (std::lround(static_cast<double>(dodge) * CHANCE_SCALE) >= dodgeRoll) {
        MsgBox::Show("BattleScene_4");
        return;
    }

    const int b = std::max(0, damage);
    // The test uses the damage before defence, so a hit that is absorbed completely still passes
    // on its debuff and, below, still wears the shield.
    if (b >= 1) TriggerCardDebuff(card);
    const int sunder = card && card->cardData ? card->cardData->sunder : 0;
    const int storm = card && card->cardData ? card->cardData->storm : 0;
    // Sunder lowers the defence but not below 0, and defence can't absorb more than the hit.
    // Damage 10 against defence 6 with sunder 2 leaves 6; storm 1 makes it 7, and a block of 3
    // further down leaves 4.
    int d = b - std::min(std::max(0, GetDef(AttrType::All) - sunder), b);
    // This kind ignores defence altogether unless the buffs forbid it; storm and block still
    // count.
    if (card && card->mt == MonsterType::英雄种 && !(r && r->buffMgr.IsForbid(MonsterType::英雄种))) d = b;
    d += storm;

    if (b >= 1) {
        // Wear comes after defence was read, so the hit that breaks a shield is still reduced by
        // it. Block is read afterwards and no longer includes the broken shield's share.
        UseShieldDur();
        // The shield is tested again because the wear above may just have broken it; then there is
        // nothing left to roll for.
        if (card && card->mt == MonsterType::古龙种 && shieldId != 0) {
            int breakRoll = G::Ram(1, CHANCE_SCALE);
            if (breakRoll <= DRAGON_BREAK) {
                OnShieldBroke(false);
                MsgBox::Show("MonsterEffect_9", card->config ? card->config->Get<std::string>("name") : std::string());
            }
        }
    }
    d = std::max(0, d - block);

    // The number shown is the one before the runes act, and 0 while the player is invincible.
    if (d >= 1 && showText && r)
        BattleGUIHelper::CreateHitNum(r, card, BattleGUIHelper::MONSTER,
                                      static_cast<float>(Invincible(r) > 0 ? 0 : d));
    const int heal = Vampire(card, hurt);
    if (r) BattleRunes::ForEach(r->type(), [&](IRune& rune) { rune.BeforeHurtPlayer(card, d); });
    // A rune may lower a hit, never turn it into a heal.
    ReduceHp(std::max(0, d), heal);
}

// Damage and vampire heal are applied before one clamp, so the heal can save the player: 3 hit
// points, damage 5 and vampire 4 leave 2. Invincibility cancels positive damage but neither the
// heal nor a negative damage, which raises hit points.
void Player::ReduceHp(int damage, int vampire) {
    BattleRoot* r = RootOf(*this);
    if (damage >= 1 && r && r->preset) engine::TweenAnim::Restart(r->preset->hittedAnimGo.Get(), "hurt");
    if (damage < 0 || Invincible(r) == 0) hp -= damage;
    hp = std::clamp(hp + vampire, 0, std::max(0, hpTotal));
    if (hp == 0) state = PlayerState::Killed;
}

// Skips dodge, defence, block and shield wear, but invincibility still cancels it.
void Player::RealDamage(int damage) { ReduceHp(damage, 0); }

void Player::Heal(int healVal, bool useExt, HealType type) {
    // The bonus rounds up: a healExt of 0.2 turns 10 into 12.
    if (useExt && healExt > 0) healVal = CeilMul(1.0 + healExt, healVal);
    // Listeners are called before hit points change and get the amount before clamping, which may
    // be more than the player can gain. A negative heal works as damage and is held off by
    // invincibility.
    onHeal.Invoke(this, type, healVal);
    if (!(healVal < 0 && Invincible(RootOf(*this)) > 0)) hp += healVal;
    hp = std::clamp(hp, 0, std::max(0, hpTotal));
    if (hp == 0) state = PlayerState::Killed;
}

void Player::HealPower(int val, HealType type) {
    onHealPower.Invoke(this, type, val);
    // Stamina stays between 0 and its maximum, while the listeners above were given the full val.
    jumpTimes = std::clamp(jumpTimes + val, 0, std::max(0, maxJumpTimes));
}

int Player::Vampire(Card* card, int hurt) {
    BattleRoot* r = RootOf(*this);
    if (!r || !card || !card->IsMon(false) || r->buffMgr.vampire <= 0) return 0;
    // The heal is a share of hurt, not of the damage the player takes, and rounds up: 0.1 of 15
    // gives 2.
    int v = CeilMul(r->buffMgr.vampire, hurt);
    if (v >= 1) BattleGUIHelper::CreateHitNum(r, card, BattleGUIHelper::HP, static_cast<float>(v));
    return v;
}

void Player::TriggerCardDebuff(Card* card) {
    if (!card || !card->isMon || card->debuffed || !card->config) return;
    std::string id = card->config->Get<std::string>("DEBUFF");
    if (id.empty()) return;
    // The mark is set before the buff is added, so a card that has already passed on its debuff
    // doesn't do so again on its next hit.
    card->debuffed = true;
    if (BattleRoot* r = RootOf(*this)) r->buffMgr.Add(id, card, CardType::魔物);
}

void Player::UseWeapon(Card* card) {
    if (!card || !card->cardData) return;
    // Whatever is held goes first, worn out or not: its values must not stack
    // under the new one's.
    if (weaponId != 0) OnWeaponBroke(false);
    // Listeners run after the old weapon's overflows were cleared and before the new ones are
    // read, so an overflow they set counts for this weapon.
    onWeapon.Invoke(card, this);

    const CardData& cd = *card->cardData;
    BattleRoot* r = RootOf(*this);
    weaponId = cd.id;
    // The amount really added is remembered, because atkAddOverflow may change while the weapon is
    // held. Damage 5 with overflow 2 raises atkAdd by 7, and OnWeaponBroke takes off the same 5
    // and 2.
    _atkOverflowOn = atkAddOverflow;
    atkAdd += cd.damage + _atkOverflowOn;
    atkAddRoundTotal = cd.dur;
    // The total above leaves the extras out, so the remaining uses can exceed it: dur 3, overflow
    // 1 and talent 2 give 6 uses against a total of 3.
    atkAddRound = cd.dur + atkRoundOverflow + talentWeaponDur;
    if (r && r->type() == BattleType::Dungeon)
        BattleRunes::ForEach(r->type(), [](IRune& rune) { rune.OnEquipUse(CardType::武器); });

    weaponType = ConfigRead::Get<MiniCardType>(ITEMS, weaponId, "小类型");
    wPower = ConfigRead::Get<int32_t>(ITEM_KINDS, "ID", weaponType, "体力消耗");
    weaponFeat = WeaponFactory::Create(weaponType);

    // OnWeaponBroke subtracts what it reads from this card data. Each value added here needs its
    // counterpart there, and the data must not change while the weapon is held, or the player
    // keeps a difference.
    wCd = card->cardData;
    crit += cd.crit;
    dodge += cd.dodge;
    accurate += cd.accurate;
    block += cd.block;
    defAdd += cd.def;
    healRound += cd.healRound;
    curse += cd.curse;

    if (r && r->preset) RestartEquipPulse(r->preset->weaponAnim.Get());
    if (r) BattleGUIHelper::CreateHitNum(r, card, BattleGUIHelper::WEAPON, static_cast<float>(atkAdd));
}

void Player::UseShield(Card* card) {
    if (!card || !card->cardData) return;
    if (shieldId != 0) OnShieldBroke(false);
    // As with weapons, listeners come between clearing the old overflows and reading the new ones.
    onShield.Invoke(card, this);

    const CardData& cd = *card->cardData;
    BattleRoot* r = RootOf(*this);
    shieldId = cd.id;
    defAddRoundTotal = cd.dur;
    _defOverflowOn = defAddOverflow;
    // A shield's def and overflow go into defAdd, its damage further down into atkAdd;
    // OnShieldBroke must undo both.
    defAdd += cd.def + _defOverflowOn;
    defAddRound = cd.dur + defRoundOverflow + talentShieldDur;
    if (r && r->type() == BattleType::Dungeon)
        BattleRunes::ForEach(r->type(), [](IRune& rune) { rune.OnEquipUse(CardType::盾牌); });

    sCd = card->cardData;
    crit += cd.crit;
    dodge += cd.dodge;
    accurate += cd.accurate;
    block += cd.block;
    atkAdd += cd.damage;
    healRound += cd.healRound;
    curse += cd.curse;

    if (r) BattleGUIHelper::CreateHitNum(r, card, BattleGUIHelper::SHIELD, static_cast<float>(defAdd));
    if (r && r->preset) RestartEquipPulse(r->preset->shieldAnim.Get());
}

void Player::UseWeaponDur(int used) {
    // One use may cost several points: with 3 left, 2 used leaves 1, and another 2 breaks the
    // weapon. At 0 nothing breaks; the subtraction goes negative and the clamp brings it back to
    // 0.
    if (atkAddRound >= 1 && used >= atkAddRound)
        OnWeaponBroke(true);
    else
        atkAddRound -= used;
    atkAddRound = std::max(0, atkAddRound);
}

void Player::UseShieldDur() {
    // Only the step from 1 to 0 breaks the shield, so hits on a player without one pass through
    // here with no notice.
    if (defAddRound == 1)
        OnShieldBroke(true);
    else
        defAddRound -= 1;
    defAddRound = std::max(0, defAddRound);
}

void Player::OnWeaponBroke(bool notice) {
    // Only what a held weapon put on can be taken off.
    if (weaponId == 0 && !wCd) return;
    BattleRoot* r = RootOf(*this);
    if (notice) MsgBox::Show("BattleScene_1", ConfigRead::Get<std::string>(ITEMS, weaponId, "name"));
    // The name and the buffs are looked up by weaponId, so both must come before it is cleared.
    RemoveBuffsOf(r, weaponId);
    weaponFeat = std::make_shared<NullWeaponFeat>();
    if (wCd) {
        crit -= wCd->crit;
        dodge -= wCd->dodge;
        accurate -= wCd->accurate;
        block -= wCd->block;
        defAdd -= wCd->def;
        atkAdd -= wCd->damage;
        healRound -= wCd->healRound;
        curse -= wCd->curse;
    }
    // Stands outside the card-data block because the overflow is kept in its own field and must
    // come off even when wCd is null.
    atkAdd -= _atkOverflowOn;
    wCd = nullptr;
    weaponId = 0;
    atkAddRoundTotal = 0;
    atkAddRound = 0;
    // Clearing the overflows keeps them from passing to the next weapon.
    atkAddOverflow = 0;
    atkRoundOverflow = 0;
    _atkOverflowOn = 0;
    wPower = 0;
}

void Player::OnShieldBroke(bool notice) {
    if (shieldId == 0 && !sCd) return;
    if (sCd) {
        crit -= sCd->crit;
        dodge -= sCd->dodge;
        accurate -= sCd->accurate;
        defAdd -= sCd->def;
        atkAdd -= sCd->damage;
        block -= sCd->block;
        healRound -= sCd->healRound;
        curse -= sCd->curse;
    }
    defAdd -= _defOverflowOn;
    if (notice) MsgBox::Show("BattleScene_2", ConfigRead::Get<std::string>(ITEMS, shieldId, "name"));
    // Needs shieldId too, so it runs before the reset below.
    RemoveBuffsOf(RootOf(*this), shieldId);
    sCd = nullptr;
    shieldId = 0;
    defAddRound = 0;
    defAddOverflow = 0;
    defRoundOverflow = 0;
    _defOverflowOn = 0;
}

// An unarmed player is never weak; with a weapon, stamina below its cost halves the weapon's share
// in GetAttack.
bool Player::IsWeak() const { return weaponId != 0 && jumpTimes < wPower; }

int Player::GetAttack(AttrType from) const {
    const BattleRoot* r = RootOf(*this);
    int w = atkAdd;
    if (IsWeak()) w = CeilMul(0.5, w);
    const int f = r && r->buffMgr.violent() > 0 ? VIOLENT_FACTOR : 1;
    int m = 0;
    switch (from) {
        case AttrType::Player: m = std::max(atk, 1); break;
        case AttrType::Weapon: m = std::max(w, 1); break;
        // With atk 4, a weak atkAdd of 5 counted as 3 and a buff of 1, this gives 8, or 24 while
        // violent. Taking atk and 1 as lower limits keeps negative bonuses from pushing the attack
        // below the bare value.
        case AttrType::All: m = std::max({atk + w + (r ? r->buffMgr.atkAdd : 0), atk, 1}); break;
    }
    return f * m;
}

int Player::GetDef(AttrType from) const {
    switch (from) {
        case AttrType::Player: return def;
        case AttrType::Weapon: return defAdd;
        case AttrType::All: break;
    }
    const BattleRoot* r = RootOf(*this);
    // The sum may be negative; Hitted limits it to 0 after taking off sunder.
    return def + defAdd + (r ? r->buffMgr.defAdd : 0);
}

float Player::GetCrit(AttrType from) const {
    // Weapon and All give the same result, since equipment crit is already added into crit.
    if (from == AttrType::Player) return crit;
    const BattleRoot* r = RootOf(*this);
    return crit + (r ? r->buffMgr.critAdd : 0);
}

void Player::OnRoundInc() {
    // Healing comes before the curse, which can decide survival: 2 hit points, heal 3 and curse 4
    // leave 1, while the other order would reach 0 and set Killed. The curse ignores defence but
    // not invincibility.
    if (healRound > 0) Heal(healRound, true, HealType::Persistent);
    if (curse > 0) ReduceHp(curse, 0);
}

void Player::Reborn() {
    // The values are restored before the displays are refreshed, so these show the full bars.
    // Without a controller the restoring is all that happens.
    hp = hpTotal;
    crystal(crystalTotal);
    jumpTimes = maxJumpTimes;
    BattleRoot* r = RootOf(*this);
    if (!r) return;
    BattleGUIHelper::RefreshPlayerUI(r, false);
    BattleGUIHelper::RefreshJumpBarUI(r, false);
    BattleGUIHelper::ResetJumpDesc(r);
    r->PushWaitGUI(GUIType::HealFull);
    r->buffMgr.RemoveAll(true);
    // By index: a skill's Clear may touch the binder.
    for (size_t i = 0; i < r->skillBinder.skills.size(); ++i)
        if (auto skill = r->skillBinder.skills[i]) skill->Clear();
}

int Player::GetMaxJumpTimes(int cid) { return ConfigRead::Get<int32_t>(ROLES, cid, "体力"); }

void Player::OnCrystalSet() {
    // Uses the fighter's own link without RootOf's fallback, so a fighter not attached to a
    // controller leaves the running battle's buttons alone.
    if (BattleRoot* r = root.Get()) r->ResetAllSkillBtnCost();
}
