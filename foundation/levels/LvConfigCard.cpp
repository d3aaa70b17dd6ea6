// Kept apart from the pools: making the card needs CardData::Init of the battle
// layer, so only programs that draw cards link it.
#include "foundation/levels/LvConfig.h"
#include "foundation/saves/CardData.h"

namespace Config {

std::shared_ptr<CardData> LvConfig::GetOne(CardType cardType, bool isBoss) {
    std::optional<Drawn> d = Draw(cardType, isBoss);
    if (!d) return nullptr;
    auto card = std::make_shared<CardData>();
    card->Init(d->id, d->monster, d->type, 0);
    if (d->monster) {
        card->hp = card->hpTotal;
        return card;
    }
    card->hp = 1;
    card->dur += d->durBonus;
    if (d->type == CardType::盾牌) card->def += d->statBonus;
    else if (d->type == CardType::武器) card->damage += d->statBonus;
    return card;
}

}  // namespace Config
