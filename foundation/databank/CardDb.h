#pragma once
// Table "Cards": cards by level and monster, each row with its own "id".
#include <array>
#include <string_view>
#include <vector>

#include "foundation/databank/DbData.h"
#include "foundation/databank/SqliteHelper.h"

namespace DataBank {

class CardDb : public SqliteHelper {
public:
    static constexpr const char* CLASS_NAME = "CardDb";

    CardDb();

    using SqliteHelper::DeleteAllData;
    using SqliteHelper::GetAllData;

    // "CardId" comes from data.id; the first argument is not stored.
    void AddData(int cardId, const CardDbData& data, int levelId, int monsterId);
    // One insert with one value group per record, in list order.
    void AddDatas(const std::vector<CardDbData>& datas, int levelId, int monsterId);
    DbDataReader GetDataById(int id) override;
    DbDataReader GetDataByLevelAndMonster(int levelId, int monsterId);
    DbDataReader GetDataByMonster(int monsterId);
    void DeleteDataById(int id) override;
    void MultiUpdateCardType(CardType type, const std::vector<int>& idxs);
    void DeleteAllData() override;
    DbDataReader GetAllData() override;

private:
    static constexpr const char* Tag = "Zem: CardDb:\t";
    static constexpr const char* TABLE_NAME = "Cards";
    static constexpr const char* KEY_ID = "id";
    static constexpr const char* KEY_TYPE = "CardType";
    static constexpr const char* KEY_HP = "hp";
    static constexpr const char* KEY_CARD_ID = "CardId";
    static constexpr const char* KEY_LEVEL = "Level";
    static constexpr const char* KEY_MONSTER = "Monster";
    static constexpr const char* KEY_VAL = "val";
    static constexpr std::array<std::string_view, 7> COLUMNS = {KEY_ID,    KEY_TYPE,    KEY_HP, KEY_CARD_ID,
                                                                KEY_LEVEL, KEY_MONSTER, KEY_VAL};
    DbCommand InsertCommand(const std::vector<CardDbData>& datas, int levelId, int monsterId);
};

}  // namespace DataBank
