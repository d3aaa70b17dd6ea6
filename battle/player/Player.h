#pragma once
// The battle's copy of the chosen role as a fighter. The stored fields are the
// record's (PlayerRecord, which the saved challenge battle keeps); this class
// adds the run-time links, the events and the rules of hits, heals, stamina and
// equipment. One fighter per battle: BattleRoot::player.
#include <memory>

#include "battle/player/IWeaponFeat.h"
#include "foundation/saves/PlayerRecord.h"
#include "foundation/tables/ConfigRead.h"
#include "foundation/types/Types.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class BattleRoot;
class Card;

// The heal event: the subscribers receive the amount by reference and may
// change it, in order of subscription. Used as OnHeal<Player*, HealType, int>.
template <class TTarget, class TKind, class TAmount>
using OnHeal = engine::Event<TTarget, TKind, TAmount&>;

class Player : public PlayerRecord {
public:
    // Run-time links; none of them is stored.
    ConfigRead::Row config = nullptr;  // the role's row of "角色表"
    engine::Handle<BattleRoot> root;
    engine::Event<Card*, Player*> onShield;  // a shield card is put on, before its values apply
    engine::Event<Card*, Player*> onWeapon;  // a weapon card is put on, before its values apply
    OnHeal<Player*, HealType, int> onHeal;
    OnHeal<Player*, HealType, int> onHealPower;
    std::shared_ptr<IWeaponFeat> weaponFeat = std::make_shared<NullWeaponFeat>();

    // An empty fighter (the stored form's reader).
    Player();
    // A restored fighter: the record's fields, the role's row and, with a
    // weapon held, its kind's trait.
    explicit Player(const PlayerRecord& src);
    // A new fighter of a role with its active talents (set-up, challenge screen).
    Player(int playerId, int hp, int atk, int def);
    // A fighter is never copied whole (its events and links belong to one
    // battle); copy the record instead.
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // config = the role's row.
    void InitConf();
    // The skill resource at the start of a battle, by the role's "开局满".
    void InitCrystal();
    // Copies every stored field of src (equipment records by reference; the
    // skill resource through its setter).
    void Clone(const PlayerRecord& src);
    // A plain stored copy, for BattleData::player.
    PlayerRecordPtr ToRecord() const;

    // A monster's hit on the player (hurt: what the player's attack just dealt
    // to that card, for vampirism).
    void Hitted(Card* card, int damage, bool showText, int hurt);
    void ReduceHp(int damage, int vampire);
    // Damage past dodge, defence, shield and block (skills).
    void RealDamage(int damage);
    void Heal(int healVal, bool useExt, HealType type);
    // Restores stamina.
    void HealPower(int val, HealType type);
    // Hit points vampirism returns for a hit of `hurt` on the card.
    int Vampire(Card* card, int hurt);
    // The monster's debuff, once per card.
    void TriggerCardDebuff(Card* card);
    void UseWeapon(Card* card);
    void UseShield(Card* card);
    void UseWeaponDur(int used);
    void UseShieldDur();
    // Takes the equipment off, with or without its notice.
    void OnWeaponBroke(bool notice);
    void OnShieldBroke(bool notice);
    // A weapon is held and stamina is below its need.
    bool IsWeak() const;
    int GetAttack(AttrType from) const;
    int GetDef(AttrType from) const;
    float GetCrit(AttrType from) const;
    // The per-round heal and curse.
    void OnRoundInc();
    // Full restore (rebirth card, fever).
    void Reborn();

    // "体力" of the role: the stamina maximum (dungeon pieces use it too).
    static int GetMaxJumpTimes(int cid);

protected:
    // Recolours the skill buttons' costs while in a battle.
    void OnCrystalSet() override;

private:
    // The overflow bonuses the held weapon and shield received when put on;
    // taking them off gives back exactly these.
    int _atkOverflowOn = 0;
    int _defOverflowOn = 0;
};

using PlayerPtr = std::shared_ptr<Player>;
