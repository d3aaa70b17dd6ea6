/*
 * Maps a card's monster kind to a newly made trait and hands that mapping to the creator.
 */
#include "content/traits/MonsterTraits.h"

#include "battle/card/Card.h"
#include "battle/card/MonFeatCreator.h"
#include "battle/control/BattleRoot.h"
#include "content/traits/BeastFeat.h"
#include "content/traits/DevilFeat.h"
#include "content/traits/GhostFeat.h"
#include "content/traits/MaterialFeat.h"
#include "content/traits/SeafoodFeat.h"
#include "content/traits/WormFeat.h"

namespace MonsterTraits {

std::shared_ptr<IMonsFeat> Make(Card& card) {
    BattleRoot* r = BattleRoot::inst;
    // The switch is tested when a trait is made; bans on one species are tested later, by traits
    // such as GhostFeat as they act.
    if (!r || !r->mFeatSwitch) return nullptr;
    // Each call makes a new object, so state such as GhostFeat's shrinking chance belongs to one
    // card.
    switch (card.mt) {
        case MonsterType::物质种: return std::make_shared<MaterialFeat>();
        case MonsterType::野兽种: return std::make_shared<BeastFeat>();
        case MonsterType::虫种: return std::make_shared<WormFeat>();
        case MonsterType::恶魔种: return std::make_shared<DevilFeat>();
        case MonsterType::亡灵种: return std::make_shared<GhostFeat>();
        case MonsterType::深海种: return std::make_shared<SeafoodFeat>();
        default: return nullptr;
    }
}

void Install() { MonFeatCreator::Install(&Make); }

}  // namespace MonsterTraits
