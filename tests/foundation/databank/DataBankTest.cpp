// The local data bank against a real database file in the test's data folder,
// checked by reading the file back through a separate SQLite connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/databank/CardDb.h"
#include "foundation/databank/Dbs.h"
#include "foundation/databank/FightingDb.h"
#include "foundation/databank/MapDb.h"
#include "platform/engine/Scene.h"
#include "support/TestWorld.h"

using namespace DataBank;

namespace {

// Enum values are written as the integers the tables hold, so Kind(4) can be compared directly
// with the "4" in an expected row.
CardType Kind(int v) { return static_cast<CardType>(v); }
MapCellType Cell(int v) { return static_cast<MapCellType>(v); }

std::string DbFile() { return testsupport::DataDir() + "/KestrelmoorDb.db"; }

// Rows of a query on the bank's file as text, cells joined with ",".
std::vector<std::string> Query(const std::string& sql) {
    sqlite3* db = nullptr;
    // Without the create flag a missing file makes the open fail, so a bank that never wrote its
    // file cannot pass as an empty one. The second connection also sees only what the bank has
    // committed.
    EXPECT_EQ(sqlite3_open_v2(DbFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                // SQLite returns a null pointer for an SQL NULL, which must not reach std::string,
                // so the word NULL stands in for it; the column defaults below rely on this. The
                // text is copied at once because the next step or the finalize ends the life of
                // the pointer.
                row += (i ? "," : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            rows.push_back(row);
        }
    } else {
        // A query that does not compile marks the test as failed and returns no rows; the test
        // itself goes on.
        ADD_FAILURE() << sqlite3_errmsg(db);
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has
    // one open. After a failed prepare st is null, and finalizing null does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Reads the single number a reader is expected to hold. The second Read must return false, so a
// query that gives more than one row fails here.
int NextId(DbDataReader reader) {
    EXPECT_TRUE(reader.Read());
    int v = reader.GetInt32(0);
    EXPECT_FALSE(reader.Read());
    return v;
}

// Drains a reader into the same comma-joined form as Query, so results from the bank's own
// connection and from the separate one can be compared with the same literals. Integer columns are
// read through GetString as well.
std::vector<std::string> ReadAll(DbDataReader reader) {
    std::vector<std::string> rows;
    while (reader.Read()) {
        std::string row;
        for (int i = 0; i < reader.FieldCount(); ++i) row += (i ? "," : "") + reader.GetString(i);
        rows.push_back(row);
    }
    reader.Close();
    return rows;
}

}  // namespace

TEST(DataBank, OpensTheFileInThePersistentDataFolder) {
    // The capture has to exist before the bank is constructed, because the connection line is
    // logged during construction.
    testsupport::LogCapture log;
    CardDb db;
    EXPECT_TRUE(std::filesystem::exists(DbFile()));
    EXPECT_EQ(db.dbConnectionStr, "URI=file:" + testsupport::DataDir() + "/KestrelmoorDb.db");
    ASSERT_FALSE(log.infos.empty());
    EXPECT_EQ(log.infos.front(), "dbConnectionStr" + db.dbConnectionStr);
}

TEST(DataBank, TablesHaveTheirColumnsAndConstraints) {
    // Constructing the three banks is enough to create their tables; no other call comes before
    // the schema is read.
    CardDb cards;
    FightingDb fighting;
    MapDb map;
    // name, type, notnull, default, pk
    EXPECT_EQ(Query("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('Cards')"),
              (std::vector<std::string>{"id,INTEGER,0,NULL,1", "CardType,INTEGER,1,0,0", "hp,INTEGER,1,0,0",
                                        "CardId,INTEGER,1,NULL,0", "Level,INTEGER,1,NULL,0",
                                        "Monster,INTEGER,1,NULL,0", "val,INTEGER,1,1,0"}));
    EXPECT_EQ(Query("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('Fighting')"),
              (std::vector<std::string>{"idx,INTEGER,0,NULL,1", "id,INTEGER,1,NULL,0", "hp,INTEGER,1,1,0",
                                        "CardType,INTEGER,1,0,0", "val,INTEGER,1,1,0"}));
    // The last number is the column's place in the primary key, counted from 1, with 0 for a
    // column outside it. Here row is 1 and col is 2, so the pair is the key and a cell can hold
    // one row.
    EXPECT_EQ(Query("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info('DungeonMap')"),
              (std::vector<std::string>{"row,INTEGER,1,0,1", "col,INTEGER,1,0,2", "type,INTEGER,1,0,0"}));
    // The column listing does not show AUTOINCREMENT, so the stored CREATE statement is searched
    // for it. With it, SQLite does not give the id of a deleted card to a new one.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%AUTOINCREMENT%' AND name = 'Cards'"),
              (std::vector<std::string>{"1"}));
}

TEST(DataBank, ReopeningKeepsTablesAndRows) {
    {
        CardDb db;
        // The leading 0 does not become the id: the row read back starts with the generated 1. The
        // 7 and 9 land in Level and Monster, and the record supplies CardType 4, hp 5, CardId
        // 300001 and val 2. The block closes this bank before the next one opens the same file.
        db.AddData(0, CardDbData(300001, Kind(4), 5, 2), 7, 9);
    }
    CardDb again;
    EXPECT_EQ(ReadAll(again.GetAllData()), (std::vector<std::string>{"1,4,5,300001,7,9,2"}));
}

TEST(CardDb, NextFreeIdIsZeroWhenEmptyAndOneAboveTheLargest) {
    CardDb db;
    // The value is the next id, not a count, whatever the method is called: 0 for an empty table,
    // and 4 once the rows 1, 2 and 3 exist.
    EXPECT_EQ(NextId(db.GetNumOfRows("Cards")), 0);
    db.AddDatas({CardDbData(11, Kind(0), 3, 1), CardDbData(12, Kind(2), 0, 4), CardDbData(13, Kind(5), 8, 1)}, 2,
                40);
    EXPECT_EQ(Query("SELECT id, CardId FROM Cards ORDER BY id"),
              (std::vector<std::string>{"1,11", "2,12", "3,13"}));
    EXPECT_EQ(NextId(db.GetNumOfRows("Cards")), 4);
}

TEST(CardDb, AddDatasIsOneStatementWithBoundValues) {
    testsupport::LogCapture log;
    CardDb db;
    // Level 61 and monster 72 are shared by the whole list, while type, hp, card and val come from
    // each record. The numbers all differ, so two swapped columns would show in the rows below.
    db.AddDatas({CardDbData(987651, Kind(1), 22, 33), CardDbData(987652, Kind(3), 44, 55)}, 61, 72);
    EXPECT_EQ(Query("SELECT CardType, hp, CardId, Level, Monster, val FROM Cards ORDER BY id"),
              (std::vector<std::string>{"1,22,987651,61,72,33", "3,44,987652,61,72,55"}));
    std::string line;
    // Other statements may be logged with the same prefix, so the loop keeps the last match, which
    // is the insert. The rfind call with position 0 is a starts-with test.
    for (auto& l : log.infos)
        if (l.rfind("Zem: CardDb:\tdbcmd.CommandText: ", 0) == 0) line = l;
    ASSERT_FALSE(line.empty());
    EXPECT_NE(line.find("INSERT INTO \"Cards\""), std::string::npos);
    // Both card identifiers begin with 98765, so one search covers the two records. The statement
    // holds one group of six placeholders for each record, twelve bound values in this case.
    EXPECT_EQ(line.find("98765"), std::string::npos) << "values are bound, never written into the statement";
    EXPECT_EQ(line.find("VALUES (?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?)") != std::string::npos, true) << line;
}

TEST(CardDb, AddDatasWithNoRecordsAddsNothing) {
    CardDb db;
    // An INSERT with no value groups is not valid SQL, so an empty list has to return without
    // running a statement and without raising.
    db.AddDatas({}, 1, 1);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Cards"), (std::vector<std::string>{"0"}));
}

TEST(CardDb, QueriesAndDeletes) {
    testsupport::LogCapture log;
    CardDb db;
    // The rows are set up to separate the filters: cards 1 and 2 have level 5 and monster 100,
    // card 3 differs in level and card 4 in monster. Level 5 with monster 100 therefore finds two
    // rows, and monster 100 alone finds three.
    db.AddDatas({CardDbData(1, Kind(0), 1, 1), CardDbData(2, Kind(0), 1, 1)}, 5, 100);
    db.AddDatas({CardDbData(3, Kind(0), 1, 1)}, 6, 100);
    db.AddData(0, CardDbData(4, Kind(0), 1, 1), 5, 200);

    EXPECT_EQ(ReadAll(db.GetDataById(2)), (std::vector<std::string>{"2,0,1,2,5,100,1"}));
    EXPECT_EQ(ReadAll(db.GetDataByLevelAndMonster(5, 100)).size(), 2u);
    EXPECT_EQ(ReadAll(db.GetDataByMonster(100)).size(), 3u);
    EXPECT_TRUE(log.Has("Zem: CardDb:\tGetting Cards by id: 2"));
    EXPECT_TRUE(log.Has("Zem: CardDb:\tGetting Cards by level: 5"));
    EXPECT_TRUE(log.Has("Zem: CardDb:\tGetting Cards by monster: 100"));

    db.DeleteDataById(1);
    EXPECT_TRUE(log.Has("Zem: CardDb:\tDeleting Card: 1"));
    // The logged statement keeps its placeholder; the id appears only in the separate "Deleting
    // Card" line.
    EXPECT_TRUE(log.Has("Zem: CardDb:\tDELETE FROM \"Cards\" WHERE \"id\" = ?"));
    EXPECT_EQ(Query("SELECT id FROM Cards ORDER BY id"), (std::vector<std::string>{"2", "3", "4"}));

    db.DeleteAllData();
    EXPECT_TRUE(log.Has("Zem: CardDb:\tDeleting Table"));
    // The count still works after the delete, so the rows are gone but the table remains.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Cards"), (std::vector<std::string>{"0"}));
}

TEST(CardDb, MultiUpdateCardTypeTouchesOnlyTheListedRows) {
    CardDb db;
    db.AddDatas({CardDbData(1, Kind(0), 1, 1), CardDbData(2, Kind(0), 1, 1), CardDbData(3, Kind(0), 1, 1)}, 1, 1);
    // An empty list must change no row at all, not drop the condition and change every row. Type 8
    // differs from the stored 0, so a stray update would be visible.
    db.MultiUpdateCardType(Kind(8), {});
    EXPECT_EQ(Query("SELECT CardType FROM Cards ORDER BY id"), (std::vector<std::string>{"0", "0", "0"}));
    db.MultiUpdateCardType(Kind(8), {1, 3});
    EXPECT_EQ(Query("SELECT CardType FROM Cards ORDER BY id"), (std::vector<std::string>{"8", "0", "8"}));
}

TEST(FightingDb, RowsBySlot) {
    testsupport::LogCapture log;
    FightingDb db;
    // The first value of a record is its slot, stored in idx as the primary key, and the second is
    // the card. Card 500 sits in slots 0 and 2, which is what tells slot lookups from card lookups
    // further down.
    db.AddDatas({FightingDbData(0, 500, 3, Kind(0), 1), FightingDbData(1, 501, 4, Kind(4), 2),
                 FightingDbData(2, 500, 5, Kind(0), 3)});
    EXPECT_EQ(Query("SELECT idx, id, hp, CardType, val FROM Fighting ORDER BY idx"),
              (std::vector<std::string>{"0,500,3,0,1", "1,501,4,4,2", "2,500,5,0,3"}));

    // The second argument chooses the row. The slot 9 inside the record is ignored: the row keeps
    // idx 1 and takes the other four values.
    db.UpdateData(FightingDbData(9, 777, 8, Kind(5), 6), 1);
    // GetDataById looks a row up by slot, whereas DeleteDataById below goes by card. The same
    // number means different rows to the two calls.
    EXPECT_EQ(ReadAll(db.GetDataById(1)), (std::vector<std::string>{"1,777,8,5,6"}));
    EXPECT_TRUE(log.Has("Zem: FightingDb:\tGetting Card: 1"));

    // The list holds slots too. Slot 1 keeps the type 5 it was given by the update above.
    db.MultiUpdateCardType(Kind(8), {0, 2});
    EXPECT_EQ(Query("SELECT CardType FROM Fighting ORDER BY idx"), (std::vector<std::string>{"8", "5", "8"}));

    // Deleting goes by the card identifier: both rows of card 500 go.
    db.DeleteDataById(500);
    EXPECT_TRUE(log.Has("Zem: FightingDb:\tDeleting Card: 500"));
    EXPECT_EQ(Query("SELECT idx FROM Fighting"), (std::vector<std::string>{"1"}));

    db.DeleteAllData();
    EXPECT_TRUE(log.Has("Zem: FightingDb:\tDeleting Table"));
    EXPECT_TRUE(ReadAll(db.GetAllData()).empty());
}

TEST(MapDb, CellsByRowAndColumn) {
    testsupport::LogCapture log;
    MapDb db;
    // The version line is written while the bank is constructed, and it must match the SQLite
    // library the test is linked with.
    EXPECT_TRUE(log.Has(std::string("Zem: MapDb:\tsqliteVersion: ") + sqlite3_libversion()));

    db.AddData(0, 0, Cell(11));
    db.AddDatas({MapDbData(0, 1, Cell(2)), MapDbData(1, 0, Cell(4))});
    EXPECT_TRUE(log.Has("Zem: MapDb:\tINSERT INTO \"DungeonMap\" (\"row\", \"col\", \"type\") VALUES (?, ?, ?), (?, ?, ?)"));
    EXPECT_EQ(ReadAll(db.GetDataByRowAndCol(0, 1)), (std::vector<std::string>{"0,1,2"}));

    // The first member of the vector is the row and the second the column. If they were swapped,
    // the cell at row 0, column 1 would change and row 1, column 0 would still read 4.
    db.Update(Cell(9), Vec2Int{1, 0});
    EXPECT_EQ(ReadAll(db.GetDataByRowAndCol(1, 0)), (std::vector<std::string>{"1,0,9"}));
    // A cell without a row gives a reader with no rows, not an error.
    EXPECT_TRUE(ReadAll(db.GetDataByRowAndCol(0, 9)).empty());

    db.DeleteDataByRowAndCol(0, 0);
    EXPECT_TRUE(log.Has("Zem: MapDb:\tDELETE FROM \"DungeonMap\" WHERE \"row\" = ? AND \"col\" = ?"));
    EXPECT_EQ(Query("SELECT row, col FROM DungeonMap ORDER BY row, col"), (std::vector<std::string>{"0,1", "1,0"}));

    db.DeleteAllData();
    EXPECT_TRUE(log.Has("Zem: MapDb:\tDeleting Table"));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM DungeonMap"), (std::vector<std::string>{"0"}));
}

TEST(DataBank, ConstraintViolationsReachTheCaller) {
    MapDb map;
    map.AddData(2, 3, Cell(1));
    try {
        map.AddData(2, 3, Cell(2));
        // FAIL returns from the test, so the checks after the block run only when the second
        // insert was refused.
        FAIL() << "a second row at the same cell was accepted";
    } catch (const SqliteError& e) {
        EXPECT_EQ(e.code, SQLITE_CONSTRAINT);
        // The extended code tells a broken primary key from other constraints. Its low byte is the
        // plain code checked above.
        EXPECT_EQ(e.extendedCode, SQLITE_CONSTRAINT_PRIMARYKEY);
    }
    EXPECT_EQ(Query("SELECT type FROM DungeonMap"), (std::vector<std::string>{"1"}));

    FightingDb fighting;
    fighting.AddDatas({FightingDbData(4, 1, 1, Kind(0), 1)});
    // Slot 5 is free and slot 4 is taken, with the free one first. The list is one statement, so
    // the clash also undoes the row for slot 5 and only slot 4 remains.
    EXPECT_THROW(fighting.AddDatas({FightingDbData(5, 2, 1, Kind(0), 1), FightingDbData(4, 2, 1, Kind(0), 1)}),
                 SqliteError);
    EXPECT_EQ(Query("SELECT idx FROM Fighting"), (std::vector<std::string>{"4"})) << "a refused list adds nothing";
    // A fight without a card identifier breaks "not null".
    DbCommand noCard = fighting.GetDbCommand();
    // Of the columns left out, hp, CardType and val have defaults; id is the one that is required
    // and has none, so it is what makes the insert fail.
    noCard.CommandText = "INSERT INTO Fighting (idx) VALUES (?)";
    noCard.AddParameter(9);
    EXPECT_THROW(noCard.ExecuteNonQuery(), SqliteError);
}

TEST(DataBank, NotImplementedOperationsLogAndRaise) {
    struct Case {
        const char* what;
        std::function<void(SqliteHelper&)> call;
        const char* message;
    };
    // Messages are compared letter by letter, so both spellings have to stay exactly as the helper
    // logs them. In these cases the Delete calls use the second wording and the Get calls the
    // first.
    const char* typo = "Zem: SqliteHelper:\tThis function is not implemnted";
    const char* spelled = "Zem: SqliteHelper:\tThis function is not implemented";
    std::vector<Case> onCards = {
        {"GetDataByString", [](SqliteHelper& d) { d.GetDataByString("x"); }, typo},
        {"DeleteDataByString", [](SqliteHelper& d) { d.DeleteDataByString("x"); }, spelled},
        {"GetNumOfRows()", [](SqliteHelper& d) { d.GetNumOfRows(); }, typo},
    };
    std::vector<Case> onMap = {
        {"GetDataById", [](SqliteHelper& d) { d.GetDataById(1); }, typo},
        {"DeleteDataById", [](SqliteHelper& d) { d.DeleteDataById(1); }, spelled},
    };
    CardDb cards;
    MapDb map;
    // Both pointers are cast to the base class so that the two pairs have one type, which the
    // braced list needs. The calls then go through SqliteHelper, as a caller holding only the base
    // would make them.
    for (auto& [cases, db] : {std::pair{&onCards, static_cast<SqliteHelper*>(&cards)}, std::pair{&onMap, static_cast<SqliteHelper*>(&map)}}) {
        for (const Case& c : *cases) {
            // A new capture for each case, made after the banks are open, lets the size check
            // count only the line of this one call.
            testsupport::LogCapture log;
            EXPECT_THROW(c.call(*db), NotImplementedError) << c.what;
            ASSERT_EQ(log.infos.size(), 1u) << c.what;
            EXPECT_EQ(log.infos[0], c.message) << c.what;
        }
    }
}

TEST(DataBank, TableNamesCannotCarryStatements) {
    CardDb db;
    db.AddData(0, CardDbData(1, Kind(0), 1, 1), 1, 1);
    // The first name tries to append a second statement, and the second tries to end a quoted
    // identifier early. Both must raise SqliteError, and the remaining row shows that neither had
    // an effect.
    EXPECT_THROW(db.DeleteAllData("Cards; DROP TABLE Cards"), SqliteError);
    EXPECT_THROW(db.GetAllData("Cards\" WHERE 1; --"), SqliteError);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM Cards"), (std::vector<std::string>{"1"}));
}

TEST(Dbs, PoolOpensEachTableOnceAndSurvivesSceneChanges) {
    testsupport::LogCapture log;
    Dbs* pool = Dbs::inst();
    EXPECT_EQ(pool, Dbs::inst());
    EXPECT_EQ(pool->Owner()->Name(), "Dbs");
    EXPECT_TRUE(pool->Owner()->Persistent());

    // Three requests follow for two types. The second request for CardDb must return the same
    // object, so only two connection lines are counted below.
    CardDb* cards = pool->GetDb<CardDb>();
    EXPECT_EQ(cards, pool->GetDb<CardDb>());
    MapDb* map = pool->GetDb<MapDb>();
    // The two bank types are unrelated to each other, so their pointers can only be compared as
    // pointers to the shared base.
    EXPECT_NE(static_cast<SqliteHelper*>(map), static_cast<SqliteHelper*>(cards));
    auto opened = std::count_if(log.infos.begin(), log.infos.end(),
                                [](const std::string& l) { return l.rfind("dbConnectionStr", 0) == 0; });
    EXPECT_EQ(opened, 2);

    // The old scene is replaced by an empty one, and the flush carries out pending destruction
    // before the pointers are compared. The pool and the bank inside it must be the same objects
    // as before.
    engine::Scene::Load([] {});
    engine::Scene::FlushDestroyed();
    EXPECT_EQ(Dbs::inst(), pool);
    EXPECT_EQ(pool->GetDb<CardDb>(), cards);
}
