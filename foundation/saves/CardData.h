#pragma once
// One card's record wherever it lives: the run's bag, a monster deck, a draw
// pool, the saved challenge battle, a shop good. Stored member by member.
// Its behaviour (Init, UpgradeData, Upgrade, Clone) is defined in foundation/cards/.
#include <memory>
#include <optional>
#include <string>

#include "foundation/types/Types.h"

class CardData {
public:
    static constexpr int MAX_UPGRADE = 5;

    // The result of an upgrade step, for the screen.
    struct Desc {
        std::optional<std::string> attrDesc;
        std::optional<std::string> val;
    };

    // Stored fields, in their stored order.
    int id = 0;
    int dur = 0;
    int def = 0;
    int damage = 0;
    float crit = 0;
    float dodge = 0;
    float accurate = 0;
    int healRound = 0;
    int curse = 0;
    int block = 0;
    int sunder = 0;
    int storm = 0;
    Vec2 heal{};
    Vec2 healP{};
    Vec2 power{};
    int num = 0;
    CardType type = CardType::魔物;
    int hp = 0;
    int hpTotal = 0;
    bool elite = false;
    int upgrade = 0;
    int TP = 0;
    Summon summon = Summon::None;
    bool isNew = false;

    // Behaviour (foundation/cards/CardData.cpp).
    void Init(int id, bool isMon, CardType ct, int upgrade);
    std::shared_ptr<Desc> UpgradeData();
    std::shared_ptr<Desc> Upgrade();
    std::shared_ptr<CardData> Clone() const;

    friend bool operator==(const CardData&, const CardData&) = default;
};

using CardDataPtr = std::shared_ptr<CardData>;
