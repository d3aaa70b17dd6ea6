/*
 * Copies four counters from the saves into texts: two from the stash's money, two from the run's
 * board state. OnStart subscribes Reset to the money record and fills the texts once; OnDestroy
 * takes the subscription back.
 */
#include "screens/panels/ResUI.h"

#include <string>

#include "foundation/saves/LocalData.h"
#include "foundation/saves/Money.h"

namespace {

void Show(engine::Handle<engine::Text>& t, int value) {
    if (engine::Text* text = t.Get()) text->text = std::to_string(value);
}

}  // namespace

void ResUI::OnStart() {
    std::shared_ptr<Money> money = LocalData::stash ? LocalData::stash->money : nullptr;
    if (money) {
        engine::Handle<ResUI> self(this);
        _subscription = money->reset.Add([self] {
            if (ResUI* ui = self.Get()) ui->Reset();
        });
        _money = money;
    }
    Reset();
}

void ResUI::OnDestroy() {
    // Locking the weak pointer removes the handler from the very record it was added to, even if
    // the stash holds another by now, and skips a record already destroyed.
    if (std::shared_ptr<Money> money = _money.lock(); money && _subscription) money->reset.Remove(_subscription);
    _subscription = 0;
    _money.reset();
}

void ResUI::Reset() {
    const Money* money = LocalData::stash ? LocalData::stash->money.get() : nullptr;
    // A missing record shows as 0.
    Show(crystalText, money ? money->crystal : 0);
    Show(coinText, money ? money->coin : 0);
    const CacheSave::MapCache* board = LocalData::cache ? LocalData::cache->map.get() : nullptr;
    Show(curseDebirsText, board ? board->curseDebirs : 0);
    Show(stoneText, board ? board->magicStone : 0);
}
