#pragma once
// The game kinds the bank stores, declared here without their members so the
// bank needs nothing else of the foundation. Values go to SQLite as integers.
#include <cstdint>

#include "platform/engine/Math.h"

enum class CardType : int32_t;
enum class MapCellType : int32_t;
