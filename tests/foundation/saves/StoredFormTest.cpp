// The stored form of the saves: exact text of each value kind, round trips of
// every record, lenient reading and the errors of unreadable documents.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "foundation/FoundationTestUtil.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/StoredForm.h"
#include "foundation/saves/UnknownRune.h"
#include "support/TestWorld.h"

namespace {

using StoredForm::Read;
using StoredForm::Write;

// Reads in binary mode so that line ends arrive unchanged, then drops those at the end, which the
// written form doesn't have. A file that can't be opened gives an empty text.
std::string Fixture(const std::string& name) {
    std::ifstream in(testsupport::SourceDir() + "/tests/foundation/fixtures/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string s = ss.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// The text a record's member holds in the stored form.
std::string MemberText(const std::string& doc, const std::string& name) {
    // Takes the first place where the quoted name and colon occur, at whatever depth, so a nested
    // member is found without its path. If several records share a name, the first one in the text
    // is taken.
    std::string key = "\"" + name + "\":";
    size_t at = doc.find(key);
    // A marker of its own keeps a missing member apart from one stored as null or as an empty
    // text.
    if (at == std::string::npos) return "<absent>";
    at += key.size();
    size_t end = at;
    // The value ends at the first comma or closing bracket outside its own brackets. In
    // {"a":[1,2],"b":3} the comma between 1 and 2 stands at depth 1 and is passed over, so "a"
    // gives [1,2].
    int depth = 0;
    bool str = false;
    for (; end < doc.size(); ++end) {
        char c = doc[end];
        if (str) {
            // The character after a backslash is skipped, so an escaped quote doesn't end the
            // text.
            if (c == '\\') ++end;
            else if (c == '"') str = false;
            continue;
        }
        if (c == '"') str = true;
        else if (c == '{' || c == '[') ++depth;
        else if (c == '}' || c == ']') {
            // A closing bracket at depth 0 belongs to the object around the member, so the value
            // was its last one.
            if (depth == 0) break;
            --depth;
        } else if (c == ',' && depth == 0) break;
    }
    return doc.substr(at, end - at);
}

TEST(StoredFormValues, FloatsAreShortestWithAPointOrExponent) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1.0"},      {0.25f, "0.25"},          {0.1f, "0.1"},       {-0.0f, "-0.0"},
        {0.0f, "0.0"},      {16777216.0f, "16777216.0"}, {1e20f, "1e+20"},  {3.4028235e38f, "3.4028235e+38"},
        {1.5e-7f, "1.5e-07"}, {-2.5f, "-2.5"}, {100000.0f, "100000.0"}, {1e-5f, "0.00001"}, {1e15f, "1e+15"},
    };
    // A whole number keeps its ".0", so 1 is stored as 1.0. Very large and very small values take
    // an exponent: 100000.0 is written out but 1e+15 isn't, and 0.00001 is written out but 1.5e-07
    // isn't.
    for (auto& c : cases) {
        Buffs::BuffRecord b;
        b.val = c.value;
        std::string doc = Write(b);
        EXPECT_EQ(MemberText(doc, "val"), c.text) << c.value;
        auto back = Read<Buffs::BuffRecord>(doc);
        // The sign is compared on its own because -0.0f and 0.0f are equal to ==.
        EXPECT_EQ(std::signbit(back->val), std::signbit(c.value));
        EXPECT_EQ(back->val, c.value);
    }
}

TEST(StoredFormValues, NonFiniteFloatsTravelAsTexts) {
    Buffs::BuffRecord b;
    // JSON has no number for infinity or NaN, so they have to be stored as quoted texts and turned
    // back on reading.
    b.val = std::numeric_limits<float>::infinity();
    EXPECT_EQ(MemberText(Write(b), "val"), "\"Infinity\"");
    EXPECT_TRUE(std::isinf(Read<Buffs::BuffRecord>(Write(b))->val));
    b.val = std::nanf("");
    // NaN is unequal even to itself, so a comparison with the original would fail.
    EXPECT_TRUE(std::isnan(Read<Buffs::BuffRecord>(Write(b))->val));
}

TEST(StoredFormValues, KindsOfValues) {
    CacheSave c;
    // Two rows of three, numbered from 1 to 6 along each row, so that the text below shows which
    // index runs first.
    c.imgs = Array2D<int>(2, 3);
    int n = 0;
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y) (*c.imgs)(x, y) = ++n;
    c.mapCtrler = std::make_shared<CacheSave::MapCtrler>();
    c.mapCtrler->nextTime = DateTime::Make(2026, 12, 25, 12, 0, 0);
    c.map = std::make_shared<CacheSave::MapCache>();
    // JSON keys are texts, so an integer key is written in quotes, its minus sign included.
    c.map->fightTimes.insert_or_assign(-3, 2);
    c.map->entrances = {{1, 2}};
    std::string doc = Write(c);
    EXPECT_EQ(MemberText(doc, "imgs"), "[[1,2,3],[4,5,6]]");  // row 0 first
    EXPECT_EQ(MemberText(doc, "nextTime"), "\"2026-12-25T12:00:00\"");
    EXPECT_EQ(MemberText(doc, "fightTimes"), "{\"-3\":2}");
    EXPECT_EQ(MemberText(doc, "entrances"), "[{\"x\":1,\"y\":2}]");
    // The components of this vector are floats and keep their ".0", unlike the integer cells of
    // the entrances.
    EXPECT_EQ(MemberText(doc, "scale"), "{\"x\":1.0,\"y\":1.0,\"z\":1.0}");
    // A record or text that is not set is written as null and not left out.
    EXPECT_EQ(MemberText(doc, "cardBag"), "null");
    EXPECT_EQ(MemberText(doc, "mapId"), "null");

    PracticeData p;
    p.passed[2].insert(3);
    p.passed[2].insert(5);
    // The whole text is compared, which also fixes the order of the members and the starting
    // values of lastId and difficulty.
    EXPECT_EQ(Write(p), "{\"lastId\":-1,\"difficulty\":1,\"passed\":{\"2\":[3,5]}}");
}

TEST(StoredFormValues, DateTimeFractionOnlyWhenNotZero) {
    auto d = DateTime::Make(2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(d.ToIso(), "2026-01-02T03:04:05");
    // Ten million ticks make a second, so 2,500,000 more add a quarter. The zeros at the end of
    // the fraction are dropped.
    EXPECT_EQ(DateTime::FromTicks(d.Ticks() + 2'500'000).ToIso(), "2026-01-02T03:04:05.25");
    EXPECT_EQ(DateTime().ToIso(), "0001-01-01T00:00:00");
    // The last text uses all seven digits of the fraction, down to a single tick.
    for (const char* text : {"2026-01-02T03:04:05", "2026-01-02T03:04:05.25", "0001-01-01T00:00:00", "9999-12-31T23:59:59.9999999"})
        EXPECT_EQ(DateTime::ParseIso(text)->ToIso(), text);
    // A closing Z is accepted and dropped, and the hour isn't shifted.
    EXPECT_EQ(DateTime::ParseIso("2026-01-02T03:04:05Z")->ToIso(), "2026-01-02T03:04:05");
    // These fail on an empty text, month 13, a 30th of February, a missing time, a letter left
    // over at the end and plain words. Failure is an empty result, not an exception.
    for (const char* bad : {"", "2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-01-02", "2026-01-02T03:04:05x", "yesterday"})
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
}

TEST(StoredFormValues, RunesCarryTheirClassFirst) {
    ftest::ScopedRunes reg({"adcbuff_1_2"});
    CacheSave c;
    // A new run already has its rune record, with no rune in it yet.
    EXPECT_EQ(MemberText(Write(c), "runes"), "{\"mapRunes\":{},\"cur\":null}");
    c.runes->cur = ContentRegistry::Create<IRune>("adcbuff_1_2");
    c.runes->cur->GenrVals(2);
    std::string doc = Write(c);
    // The class name, a comma and a module name stand before the rune's own members.
    EXPECT_EQ(MemberText(doc, "cur"), "{\"$type\":\"adcbuff_1_2, Kestrelmoor\",\"lv\":2,\"val\":3.0}");
    auto back = Read<CacheSave>(doc);
    auto rune = std::dynamic_pointer_cast<ftest::TestRune>(back->runes->cur);
    ASSERT_TRUE(rune);
    EXPECT_EQ(rune->ClassName(), "adcbuff_1_2");
    EXPECT_EQ(rune->val, 3.0f);
    EXPECT_EQ(rune->genrs, 0);  // read back through the constructor only
}

TEST(StoredFormValues, RuneTypeReadLeniently) {
    ftest::ScopedRunes reg({"tzbuff_3"});
    // Only the name before the comma picks the class. Another module, no module at all, and a
    // "$type" that comes after other members must all give the same rune.
    for (const char* text : {R"({"runes":[{"$type":"tzbuff_3, Other.Module","lv":1}]})",
                             R"({"runes":[{"$type":"tzbuff_3","lv":1}]})",
                             R"({"runes":[{"lv":1,"$type":"tzbuff_3, Kestrelmoor"}]})"}) {
        auto s = Read<StashSave>(text);
        ASSERT_EQ(s->runes.size(), 1u) << text;
        auto rune = std::dynamic_pointer_cast<ftest::TestRune>(s->runes[0]);
        ASSERT_TRUE(rune) << text;
        EXPECT_EQ(rune->lv, 1);
    }
}

TEST(StoredFormValues, UnknownRuneClassIsKeptAsStored) {
    testsupport::LogCapture log;
    // The "extra" member is nested and holds a null, so keeping only the level and value would not
    // be enough to write the same text back.
    std::string text = R"({"runes":[{"$type":"tzbuff_99, Kestrelmoor","lv":3,"val":0.1,"extra":[1,{"a":null}]}]})";
    auto s = Read<StashSave>(text);
    ASSERT_EQ(s->runes.size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<UnknownRune>(s->runes[0]));
    EXPECT_EQ(s->runes[0]->ClassName(), "tzbuff_99");  // so its stone finds it
    // The rune stays in the list, but the log still reports its class as an error.
    EXPECT_TRUE(log.HasError("tzbuff_99"));
    EXPECT_EQ(MemberText(Write(*s), "runes"), R"([{"$type":"tzbuff_99, Kestrelmoor","lv":3,"val":0.1,"extra":[1,{"a":null}]}])");
}

TEST(StoredFormReading, AbsentUnknownAndNullMembers) {
    // No shop: the constructor's new one stays. Unknown members are ignored.
    auto c = Read<CacheSave>(R"({"next":7,"whatever":{"deep":[1,2]},"runes":null,"map":{"row":3}})");
    // An absent member keeps what the constructor gave it, while an explicit null replaces it. So
    // the shop survives here and the runes do not.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->next, 7);
    EXPECT_TRUE(c->shop);
    EXPECT_FALSE(c->runes);  // null leaves the record absent
    ASSERT_TRUE(c->map);
    EXPECT_EQ(c->map->row, 3);
    // The map's text names only "row", so the scale keeps its default of 1 on each axis.
    EXPECT_EQ(c->map->scale, (Vec3{1, 1, 1}));
    // Vector objects ignore extra members.
    auto cell = Read<CacheSave::MapCache::MapCellCache>(R"({"idx":{"x":4,"y":5,"magnitude":6.4}})");
    EXPECT_EQ(cell->idx, (Vec2Int{4, 5}));
    // Enumerations keep numbers outside their members.
    auto cd = Read<CardData>(R"({"type":42,"summon":-1})");
    EXPECT_EQ(static_cast<int>(cd->type), 42);
    // The unknown number is written back as it was read, so loading and saving does not change it.
    EXPECT_EQ(Write(*cd).find("\"type\":42") != std::string::npos, true);
    // Empty text and JSON null give no record.
    EXPECT_FALSE(Read<StashSave>(""));
    // Text of nothing but white space counts as empty and raises no error.
    EXPECT_FALSE(Read<StashSave>("  \n"));
    EXPECT_FALSE(Read<StashSave>("null"));
}

TEST(StoredFormReading, ARepeatedMemberKeepsItsLastValue) {
    // Another member stands between the two, so the repeat isn't simply the next one.
    EXPECT_EQ(Read<CacheSave>(R"({"next":1,"dungeonEnter":true,"next":7})")->next, 7);
    // In a large object too, the repeat far from the first.
    std::string others;
    // Twelve unknown members between the two make an object of fourteen, in case larger objects
    // are searched in another way than small ones.
    for (int k = 0; k < 12; ++k) others += "\"u" + std::to_string(k) + "\":0,";
    EXPECT_EQ(Read<CacheSave>(R"({"next":1,)" + others + R"("next":7})")->next, 7);
}

TEST(StoredFormReading, UnreadableDocumentsNameTheMember) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"not json", "not JSON"},
        {R"({"next":1)", "not JSON"},
        {"[1,2]", "not an object"},
        {R"({"next":"7"})", "next: expected an integer"},
        {R"({"next":2147483648})", "next: integer out of range"},
        {R"({"next":1.5})", "next: expected an integer"},
        {R"({"dungeonEnter":1})", "dungeonEnter: expected true or false"},
        {R"({"imgs":[[1,2],[3]]})", "imgs[1]: rows of different lengths"},
        {R"({"imgs":[1,2]})", "imgs[0]: expected a row"},
        {R"({"map":{"elemts":[{},{"idx":[1,2]}]}})", "map.elemts[1].idx: expected an object"},
        {R"({"map":{"fightTimes":{"a":1}}})", "map.fightTimes[\"a\"]: map key is not an integer"},
        {R"({"mapCtrler":{"nextTime":"yesterday"}})", "mapCtrler.nextTime: expected a date and time"},
        {R"({"runes":{"cur":{"$type":5}}})", "runes.cur: \"$type\" is not a text"},
        {R"({"runes":{"cur":7}})", "runes.cur: expected an object"},
        {R"({"map":{"mapId":3}})", "map.mapId: expected a text"},
    };
    // Each text breaks one rule, and the message must contain the path to the member, with list
    // positions and map keys in brackets. 2147483648 is one above the largest 32-bit integer, so
    // it is reported as out of range and not as a wrong type.
    for (auto& c : cases) {
        try {
            Read<CacheSave>(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const StoredForm::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.text << " -> " << e.what();
        }
    }
    // Deep nesting must also end in this error type and not in a crash.
    EXPECT_THROW(Read<StashSave>(std::string(1000, '[')), StoredForm::Error);
}

// Every record with non-default values writes, reads back and writes the same text.
template <class T>
void ExpectRoundTrip(const T& record) {
    std::string once = Write(record);
    // Members left at their defaults would compare equal even if reading skipped them, so a sample
    // that equals a new record proves nothing.
    EXPECT_NE(once, Write(T{})) << "the sample should differ from the defaults";
    auto back = Read<T>(once);
    ASSERT_TRUE(back);
    // Texts are compared and not records, so this works for types without an equality operator. A
    // member lost on reading falls back to its default and changes the second text.
    EXPECT_EQ(Write(*back), once);
}

// Fills a card with values away from the defaults. The id tells the cards of one sample apart.
std::shared_ptr<CardData> SampleCard(int id) {
    auto c = std::make_shared<CardData>();
    c->id = id, c->dur = 2, c->def = 3, c->damage = 4, c->crit = 0.05f, c->dodge = 0.1f, c->accurate = 0.3f;
    c->healRound = 1, c->curse = 2, c->block = 3, c->sunder = 4, c->storm = 5;
    c->heal = {8, 1}, c->healP = {0.25f, 2}, c->power = {10, 1}, c->num = 2, c->type = CardType::治疗;
    c->hp = 7, c->hpTotal = 9, c->elite = true, c->upgrade = 5, c->TP = 3, c->summon = Summon::Stay, c->isNew = true;
    return c;
}

TEST(StoredFormRoundTrip, EveryRecord) {
    // Both classes are needed twice: to create the sample runes by name, and to read them back as
    // themselves.
    ftest::ScopedRunes reg({"tzbuff_2", "adcbuff_1_1"});
    ExpectRoundTrip(*SampleCard(11));

    CardBag bag;
    bag.general = {SampleCard(1), SampleCard(2)};
    bag.dungeonMons[5] = {SampleCard(3)};
    // A null inside a list must keep its place and not be left out.
    bag.giftCards[6] = {SampleCard(4), nullptr};
    ExpectRoundTrip(bag);

    Buffs::BuffRecord buff;
    buff.id = "buff10000", buff.round = -1, buff.val = 2.5f, buff.needIcon = false, buff.used = true, buff.layer = 3;
    ExpectRoundTrip(buff);

    auto player = std::make_shared<PlayerRecord>();
    // The crystal count is set and read through methods and not as a plain member, so it gets
    // checks of its own below.
    player->hp = 30, player->hpTotal = 40, player->atk = 5, player->def = 2, player->atkAdd = 1, player->crystal(7);
    player->wCd = SampleCard(21), player->healExt = 0.2f, player->state = PlayerState::Killed;
    player->weaponType = MiniCardType::法杖, player->wPower = 2, player->initBySkills = true, player->keys = 5;
    ExpectRoundTrip(*player);
    EXPECT_EQ(Read<PlayerRecord>(Write(*player))->crystal(), 7);
    EXPECT_EQ(MemberText(Write(*player), "crystal"), "7");
    // The text ,"crystal":7} is 13 characters long, so finding it 13 before the end shows that it
    // closes the document.
    EXPECT_EQ(Write(*player).rfind(",\"crystal\":7}"), Write(*player).size() - 13);  // the property comes last

    BattleData battle;
    // The player from above is used again, which tests a filled record nested in another one.
    battle.fever = 3, battle.initPlayerSkills = true, battle.player = player;
    battle.buffs = {std::make_shared<Buffs::BuffRecord>(buff)};
    battle.cards = {SampleCard(31)};
    battle.skills["skill001"] = {1, 2, 3};
    battle.forbid = MonsterType::恶魔种;
    auto rep = std::make_shared<BattleData::Replace>();
    rep->idx = 4, rep->type = CardType::武器, rep->cardData = SampleCard(41);
    battle.replaces = {rep};
    ExpectRoundTrip(battle);
    ExpectRoundTrip(*rep);

    RuneCache runes;
    runes.mapRunes[12] = 9;
    runes.cur = ContentRegistry::Create<IRune>("adcbuff_1_1");
    runes.cur->GenrVals(-1);
    ExpectRoundTrip(runes);

    ShopCache shop;
    auto good = std::make_shared<ShopCache::ShopItem>();
    good->type = ShopItemType::Card, good->id = 200, good->amount = 3, good->goodsAmount = 1;
    shop.goods = {good};
    ExpectRoundTrip(shop);
    // The kind is stored as its number, 1 for a card, and not by name.
    EXPECT_EQ(Write(shop), R"({"goods":[{"type":1,"id":200,"amount":3,"goodsAmount":1}]})");

    Peak peak;
    peak.challengeLayer = 12, peak.challengeTimes = 3;
    // The outer key is the difficulty and the inner one the level. 99999 marks a level that has
    // been passed, while 0.8 is progress towards a pass.
    peak.practices[1][101] = 99999, peak.practices[2][205] = 0.8f;
    ExpectRoundTrip(peak);

    CacheSave cache;
    cache.imgs = Array2D<int>(2, 2, 3);
    cache.logicMap = Array2D<MapCellType>(1, 2, MapCellType::Road);
    cache.map = std::make_shared<CacheSave::MapCache>();
    cache.map->row = 2, cache.map->col = 2, cache.map->byRow = true, cache.map->confirm = true;
    cache.map->entrances = {{0, 1}, {1, 0}};
    auto cell = std::make_shared<CacheSave::MapCache::MapCellCache>();
    cell->idx = {1, 1}, cell->id = 3, cell->cid = 2, cell->entranceIdx = 0, cell->action = 50;
    cell->type = MapCellType::Box, cell->broken = true, cell->boxPreType = MapCellType::Rune;
    cache.map->elemts = {cell};
    cache.map->scale = {0.5f, 0.5f, 1}, cache.map->pos = {-10.25f, 3, 0};
    cache.map->fightTimes[3] = 1, cache.map->curseDebirs = 4, cache.map->magicStone = 5, cache.map->gold = 6;
    cache.map->useMagicTimes = 1, cache.map->mapId = "map_3";
    cache.mapCtrler = std::make_shared<CacheSave::MapCtrler>();
    cache.mapCtrler->sizeId = "mapsize_1", cache.mapCtrler->mapId = "map_3", cache.mapCtrler->seed = 86400;
    cache.mapCtrler->useRound = 9, cache.mapCtrler->percent = 0.375f;
    cache.mapCtrler->nextTime = DateTime::Make(2026, 12, 25, 12, 0, 0);
    cache.mapCtrler->descIdx = 2, cache.mapCtrler->allMon = 8, cache.mapCtrler->killed = 3;
    // The records built above are nested in the run, so it is tested with its lists and maps
    // filled.
    cache.cardBag = std::make_shared<CardBag>(bag);
    cache.runes = std::make_shared<RuneCache>(runes);
    cache.shop = std::make_shared<ShopCache>(shop);
    cache.next = 123, cache.dungeonEnter = true;
    ExpectRoundTrip(cache);
    // The parts are also tested one by one, because each then has to differ from its own defaults
    // and be readable as a document by itself.
    ExpectRoundTrip(*cache.map);
    ExpectRoundTrip(*cell);
    ExpectRoundTrip(*cache.mapCtrler);

    StashSave stash;
    stash.seed = 4242, stash.mapSize = MapSizeType::Huge;
    stash.challengeData->difficulty = 2, stash.challengeData->layer = 3, stash.challengeData->playerId = 1;
    stash.challengeData->passedLayer = 4, stash.challengeData->entered = true;
    // The battle must be made here, whereas the challenge and practice records used above come
    // with the new stash.
    stash.challengeData->battle = std::make_shared<BattleData>(battle);
    stash.practiceData->lastId = 7, stash.practiceData->difficulty = 2, stash.practiceData->passed[1].insert(101);
    stash.talents.insert("skill001_1"), stash.featUnlock.insert(MonsterType::史莱姆种);
    stash.itemFeatUnlock.insert(MiniCardType::义手), stash.talentUnlock.insert("t2");
    auto line = std::make_shared<StashSave::LineSave>();
    line->playerId = 1, line->lines = {"a-b", "b-c"}, line->stars["a"] = "skill001_1";
    stash.lines = {line};
    stash.peak = std::make_shared<Peak>(peak);
    stash.runeDebris = 1, stash.boxOpenTimes = 2;
    auto rune = ContentRegistry::Create<IRune>("tzbuff_2");
    rune->GenrVals(3);
    stash.runes = {rune};
    auto stone = std::make_shared<RuneStone>(2, 5);
    stone->active = true, stone->lv = 3;
    stash.runeStones[2] = stone;
    stash.money->crystal = 30000, stash.money->power[1] = 20, stash.money->coin = 3, stash.money->boxDebris = 1000;
    stash.hallows[1] = 4;
    ExpectRoundTrip(stash);
    // As with the run, the stash's parts are each tested alone too.
    ExpectRoundTrip(*stash.challengeData);
    ExpectRoundTrip(*stash.practiceData);
    ExpectRoundTrip(*line);
    ExpectRoundTrip(*stash.money);
    ExpectRoundTrip(*stone);
}

// Golden documents: read and written back byte for byte.
TEST(StoredFormGolden, StashAndRunWriteBackUnchanged) {
    ftest::ScopedRunes reg({"tzbuff_3", "tzbuff_14", "adcbuff_1_2"});
    auto unknown = ftest::ScopedRunes::Without({"tzbuff_7"});  // the fixture's rune of a class the build lacks
    for (const char* name : {"stash.json", "cache.json"}) {
        std::string text = Fixture(name);
        // An empty text would read as no record, and the dereference below would then fail without
        // naming the file.
        ASSERT_FALSE(text.empty()) << name;
        // The name picks the record type, as the text itself doesn't say which save it holds.
        std::string again = std::string(name) == "stash.json" ? Write(*Read<StashSave>(text)) : Write(*Read<CacheSave>(text));
        EXPECT_EQ(again, text) << name;
    }
}

TEST(StoredFormGolden, ReadsTheValues) {
    ftest::ScopedRunes reg({"tzbuff_3", "tzbuff_14", "adcbuff_1_2"});
    auto unknown = ftest::ScopedRunes::Without({"tzbuff_7"});  // the fixture's rune of a class the build lacks
    auto stash = Read<StashSave>(Fixture("stash.json"));
    EXPECT_EQ(stash->seed, 5120347);
    EXPECT_TRUE(stash->practiceData->passed.at(1).contains(110));
    EXPECT_EQ(stash->runeStones.at(14)->amount, 4);
    EXPECT_EQ(stash->money->power.at(2), 35);
    ASSERT_EQ(stash->runes.size(), 3u);
    // The rune without a class keeps its third place behind the two known ones.
    EXPECT_TRUE(std::dynamic_pointer_cast<UnknownRune>(stash->runes[2]));
    auto cache = Read<CacheSave>(Fixture("cache.json"));
    EXPECT_EQ(cache->next, 1766750401);
    EXPECT_EQ(cache->mapCtrler->nextTime, DateTime::Make(2026, 12, 25, 12, 0, 0));
    // The first index is the row, so this is the third value of the second row.
    EXPECT_EQ((*cache->imgs)(1, 2), 6);
    EXPECT_EQ((*cache->logicMap)(0, 1), MapCellType::Road);
    EXPECT_EQ(cache->map->elemts[1]->type, MapCellType::Monster);
    EXPECT_FLOAT_EQ(cache->mapCtrler->percent, 0.375f);
}

}  // namespace
