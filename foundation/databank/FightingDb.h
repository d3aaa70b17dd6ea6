#pragma once
// Table "Fighting": the cards of a fight by slot or order index "idx".
#include <array>
#include <string_view>
#include <vector>

#include "foundation/databank/DbData.h"
#include "foundation/databank/SqliteHelper.h"

namespace DataBank {

class FightingDb : public SqliteHelper {
public:
    static constexpr const char* CLASS_NAME = "FightingDb";

    FightingDb();

    using SqliteHelper::DeleteAllData;
    using SqliteHelper::GetAllData;

    // One insert per record, in list order; all of them or, on an error, none.
    void AddDatas(const std::vector<FightingDbData>& datas);
    void UpdateData(const FightingDbData& data, int idx);
    void MultiUpdateCardType(CardType type, const std::vector<int>& idxs);
    DbDataReader GetDataById(int idx) override;
    // Deletes by the card identifier "id", not by "idx".
    void DeleteDataById(int id) override;
    void DeleteAllData() override;
    DbDataReader GetAllData() override;

private:
    static constexpr const char* Tag = "Zem: FightingDb:\t";
    static constexpr const char* TABLE_NAME = "Fighting";
    static constexpr const char* KEY_IDX = "idx";
    static constexpr const char* KEY_ID = "id";
    static constexpr const char* KEY_HP = "hp";
    static constexpr const char* KEY_TYPE = "CardType";
    static constexpr const char* KEY_VAL = "val";
    void Insert(const FightingDbData& d);
    static constexpr std::array<std::string_view, 5> COLUMNS = {KEY_IDX, KEY_ID, KEY_HP, KEY_TYPE, KEY_VAL};
};

}  // namespace DataBank
