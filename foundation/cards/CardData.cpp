// Card records: filled from the monster or item table and raised by upgrade
// steps. Every draw is on the free stream, in the order the steps give.
#include "foundation/saves/CardData.h"

#include <algorithm>
#include <string>

#include "foundation/helpers/G.h"
#include "foundation/tables/ConfigRead.h"

namespace {
constexpr const char* MONSTERS = "魔物表";
constexpr const char* ITEMS = "道具表";

// Text rows naming the raised attribute.
constexpr int TEXT_DAMAGE = 23;
constexpr int TEXT_DURABILITY = 24;
constexpr int TEXT_HEAL = 25;
constexpr int TEXT_ROUNDS = 26;
constexpr int TEXT_STAMINA = 45;
constexpr int TEXT_ARMOUR = 46;

std::shared_ptr<CardData::Desc> MakeDesc(int textRow, std::string val) {
    auto d = std::make_shared<CardData::Desc>();
    d->attrDesc = G::Content(textRow);
    d->val = std::move(val);
    return d;
}
}  // namespace

// Fills only the fields of the card's own table; the others keep what they had, so this is for a
// fresh record. A monster card becomes 魔物 whatever kind is passed.
void CardData::Init(int cardId, bool isMon, CardType ct, int level) {
    id = cardId;
    upgrade = level;
    if (isMon) {
        damage = ConfigRead::Get<int32_t>(MONSTERS, id, "基础伤害");
        // Whole percent in the table, a share here: 25 becomes 0.25.
        crit = static_cast<float>(ConfigRead::Get<int32_t>(MONSTERS, id, "暴击")) / 100.0f;
        dodge = static_cast<float>(ConfigRead::Get<int32_t>(MONSTERS, id, "闪避")) / 100.0f;
        sunder = ConfigRead::Get<int32_t>(MONSTERS, id, "破甲");
        storm = ConfigRead::Get<int32_t>(MONSTERS, id, "猛攻");
        elite = ConfigRead::Get<bool>(MONSTERS, id, "精英");
        hpTotal = ConfigRead::Get<int32_t>(MONSTERS, id, "基础HP");
        def = ConfigRead::Get<int32_t>(MONSTERS, id, "护甲");
        ct = CardType::魔物;
    } else {
        TP = ConfigRead::Get<int32_t>(ITEMS, id, "TP");
        dur = ConfigRead::Get<int32_t>(ITEMS, id, "耐久");
        def = ConfigRead::Get<int32_t>(ITEMS, id, "护甲");
        damage = ConfigRead::Get<int32_t>(ITEMS, id, "伤害");
        crit = static_cast<float>(ConfigRead::Get<int32_t>(ITEMS, id, "暴击")) / 100.0f;
        dodge = static_cast<float>(ConfigRead::Get<int32_t>(ITEMS, id, "闪避")) / 100.0f;
        accurate = static_cast<float>(ConfigRead::Get<int32_t>(ITEMS, id, "精准")) / 100.0f;
        healRound = ConfigRead::Get<int32_t>(ITEMS, id, "恢复");
        curse = ConfigRead::Get<int32_t>(ITEMS, id, "诅咒");
        block = ConfigRead::Get<int32_t>(ITEMS, id, "招架");
        heal = ConfigRead::Get<Vec2>(ITEMS, id, "生命恢复");
        healP = ConfigRead::Get<Vec2>(ITEMS, id, "生命恢复比");
        power = ConfigRead::Get<Vec2>(ITEMS, id, "体力");
    }
    // Set before the upgrade, since UpgradeData branches on type.
    type = ct;
    // A card made at level n carries the bonus of one step, not of n.
    if (upgrade > 0) UpgradeData();
}

// Rolls one bonus, puts it into the fields and returns a text for it: null for monsters, an empty
// one for kinds without a bonus. It leaves upgrade alone, and two calls make two rolls. The order
// of draws within a case is part of the result, as v and r come off the same stream.
std::shared_ptr<CardData::Desc> CardData::UpgradeData() {
    switch (type) {
        case CardType::魔物:
            return nullptr;
        case CardType::盾牌: {
            int v = G::Ram(1, 4);
            int r = G::Ram(0, 100);
            // r is 0 to 99, so durability comes up in 49 cases of 100 and armour in 51; v is 1 to
            // 3.
            if (r > 50) {
                dur += v;
                return MakeDesc(TEXT_DURABILITY, std::to_string(v));
            }
            def += v;
            return MakeDesc(TEXT_ARMOUR, std::to_string(v));
        }
        case CardType::武器: {
            int v = G::Ram(1, 4);
            int r = G::Ram(0, 100);
            // Here the 51 cases go to damage and the 49 to durability.
            if (r <= 50) {
                damage += v;
                return MakeDesc(TEXT_DAMAGE, std::to_string(v));
            }
            dur += v;
            return MakeDesc(TEXT_DURABILITY, std::to_string(v));
        }
        case CardType::治疗: {
            // From the table's values, so a heal card keeps only its latest bonus.
            Vec2 h = ConfigRead::Get<Vec2>(ITEMS, id, "生命恢复");
            Vec2 p = ConfigRead::Get<Vec2>(ITEMS, id, "生命恢复比");
            // x is the amount and y the number of rounds. A positive share in the table makes the
            // share pair count instead of the fixed one.
            bool byShare = p.x > 0;
            float rounds = byShare ? p.y : h.y;
            std::shared_ptr<Desc> desc;
            // A heal over several rounds gets longer, not stronger: 3 rounds and a roll of 2 make
            // 5.
            if (rounds != 1) {
                int v = G::Ram(1, 4);
                desc = MakeDesc(TEXT_ROUNDS, std::to_string(v));
                (byShare ? p.y : h.y) += static_cast<float>(v);
            } else if (byShare) {
                int v = G::Ram(5, 11);
                desc = MakeDesc(TEXT_HEAL, std::to_string(v) + "%");
                // Capped at the full share: 0.95 and a roll of 10 give 1, not 1.05.
                p.x = std::min(p.x + static_cast<float>(v) / 100.0f, 1.0f);
            } else {
                int v = G::Ram(1, 6);
                desc = MakeDesc(TEXT_HEAL, std::to_string(v));
                h.x += static_cast<float>(v);
            }
            heal = h;
            healP = p;
            return desc;
        }
        case CardType::食物: {
            Vec2 f = ConfigRead::Get<Vec2>(ITEMS, id, "体力");
            // The table picks the branch, but the bonus goes on top of power as it stands, so food
            // keeps earlier bonuses: 20 for one round with rolls of 7 and 5 ends at 32.
            if (f.x > 0 && f.y == 1) {
                int v = G::Ram(5, 11);
                power.x += static_cast<float>(v);
                return MakeDesc(TEXT_STAMINA, std::to_string(v));
            }
            int v = G::Ram(1, 4);
            power.y += static_cast<float>(v);
            return MakeDesc(TEXT_ROUNDS, std::to_string(v));
        }
        default:
            return std::make_shared<Desc>(Desc{std::string(), std::string()});
    }
}

std::shared_ptr<CardData::Desc> CardData::Upgrade() {
    // Counted for monsters too, though they get no bonus and return null.
    upgrade += 1;
    return UpgradeData();
}

std::shared_ptr<CardData> CardData::Clone() const {
    // Takes over the bonuses already rolled; a new Init would roll others.
    auto c = std::make_shared<CardData>(*this);
    c->num = 1;
    c->summon = Summon::None;
    c->isNew = false;
    return c;
}
