#pragma once
// Makes the trait of a board card by its monster kind. The battle layer only
// knows the null trait; the content layer installs the real maker at start-up.
// Until then (and in tests that want no traits) every card gets NullMonFeat.
#include <functional>
#include <memory>

#include "battle/card/IMonsFeat.h"

class MonFeatCreator {
public:
    using Maker = std::function<std::shared_ptr<IMonsFeat>(Card&)>;

    // A new trait for the card; never null.
    static std::shared_ptr<IMonsFeat> Create(Card& card);
    // Puts the content's maker in place and returns the one it replaces; an
    // empty maker restores the null default.
    static Maker Install(Maker maker);
    static bool Installed();
};
