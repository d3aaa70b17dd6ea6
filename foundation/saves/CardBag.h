#pragma once
// The run's cards: the player's, each monster piece's deck and each white
// monster's gift cards. The behaviour is defined in foundation/cards/.
#include <memory>
#include <vector>

#include "foundation/levels/LvConfig.h"
#include "foundation/saves/CardData.h"
#include "foundation/types/Collections.h"

class CardBag {
public:
    std::vector<CardDataPtr> general;
    OrderedMap<int, std::vector<CardDataPtr>> dungeonMons;
    OrderedMap<int, std::vector<CardDataPtr>> giftCards;

    // Behaviour (foundation/cards/CardBag.cpp). Board generation draws on the order stream.
    CardDataPtr AddCard(CardDataPtr data);
    void RamGift(Config::LvConfig& config, int amount, int strengthenProb, int strengthenMax);
    void RamPieceGift(Config::LvConfig& config, int pid, int amount, int strengthenProb, int strengthenMax);
    void RamDungeonMonCard(int monId, const std::vector<Config::LvConfig::MonsterCardConfig>& list, int num);
    void RmUserCard();
    void RmMonCard(const CardData& data, int mid);
    // Every item identifier of the item table in table order, built on first use.
    static const std::vector<int>& ALL_ITEM_IDS();
};
