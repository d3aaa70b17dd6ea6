// The weekly board: its maps and its sizes.
#include "tools/contentcheck/Checks.h"

#include <algorithm>
#include <cmath>

#include "foundation/tables/NamedIdentifiers.h"

namespace contentcheck {

// Checks each map against every row of the size table, since neither table ties a map to a size; a
// map has to hold up on all of them.
void CheckMaps(Content& c) {
    const Table& t = c.Tab("地图表");
    const Table& sizes = c.Tab("地图尺寸表");
    bool bosses = false, ghosts = false;
    for (const auto& s : sizes.rows) {
        // A size counts as having bosses only when both the boss count and the gold piece count
        // are above 0.
        bosses = bosses || (IntOr0(s, "金棋BOSS数") > 0 && IntOr0(s, "金棋子数") > 0);
        ghosts = ghosts || IntOr0(s, "蓝棋子数") > 0;
    }
    bool weighted = false;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const json& r = t.rows[i];
        weighted = weighted || IntOr0(r, "权重") > 0;
        for (const char* col : {"道路图片", "障碍图片", "首领战斗", "战斗音乐"})
            if (StrList(r, col).empty()) c.Bad("地图表", i, std::string(col) + " is empty; entries are drawn from it");
        const std::string debuff = Str(r, "debuff");
        if (!debuff.empty() && (!StartsWith(debuff, NamedIdentifiers::kMapDebuffPrefix) || !c.Has("BUFF表", debuff)))
            c.Bad("地图表", i, "debuff " + debuff + " is none of the map debuffs " + std::string(NamedIdentifiers::kMapDebuffPrefix) + "1 to " +
                                     std::string(NamedIdentifiers::kMapDebuffPrefix) + "4");
        const json* cfg = c.RefLevel("地图表", i, "魔物组");
        // RefLevel has already reported the missing or unknown name, and the checks below need the
        // configuration's lists.
        if (!cfg) continue;
        c.RequireEntries("地图表", i, "魔物组", cfg, "monsters");
        c.RequireEntries("地图表", i, "魔物组", cfg, "items");
        // Boss and ghost lists may stay empty as long as no size places such pieces.
        if (bosses) c.RequireEntries("地图表", i, "魔物组", cfg, "bosses");
        if (ghosts) c.RequireEntries("地图表", i, "魔物组", cfg, "ghost");
        // The starting deck comes from these items; a deck over the rated
        // count opens the card bag in discard mode and refuses battles.
        long long dearest = 0;
        // Takes the highest TP among the items the configuration lists. Items without a row are
        // skipped, so they count as costing nothing here.
        for (const auto& e : c.Entries(*cfg, "items"))
            if (const json* item = c.FindInt("道具表", IntOr0(e, "id"))) dearest = std::max(dearest, IntOr0(*item, "TP"));
        // Assumes the worst case, where every card drawn is the dearest: 30 cards at a TP of 3
        // make 90, which is reported against a rated count of 80.
        for (const auto& s : sizes.rows)
            if (IntOr0(s, "我方牌数") * dearest > IntOr0(s, "我方额定牌数"))
                c.Bad("地图表", i, "魔物组: a starting deck of " + std::to_string(IntOr0(s, "我方牌数")) + " cards of team cost up to " +
                                     std::to_string(dearest) + " may exceed the rated count " +
                                     std::to_string(IntOr0(s, "我方额定牌数")) + " of " + IdText(s));
        // An unknown monster has species -1, so it passes this test.
        for (const char* list : {"monsters", "bosses", "ghost"})
            for (const auto& e : c.Entries(*cfg, list))
                if (c.Species(IntOr0(e, "id")) == kChest)
                    c.Bad("地图表", i, std::string("魔物组 ") + list + " holds the chest " + std::to_string(IntOr0(e, "id")) +
                                         ", which gives nothing in a dungeon battle");
    }
    if (!weighted) c.Report(t.file, "", "no map has 权重 above 0, so no map can be drawn for the week");
}

// Checks each size row alone, apart from the head count, which depends on how many roles can
// fight.
void CheckSizes(Content& c) {
    const Table& t = c.Tab("地图尺寸表");
    long long fighters = 0;
    for (const auto& r : c.Tab("角色表").rows) fighters += Bool(r, "可战斗") ? 1 : 0;
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const json& r = t.rows[i];
        const auto [a, b] = Pair(r, "尺寸范围");
        // Fractions are cut off, so 3.9 counts as 3. A missing range reads as (0, 0) and is
        // reported just below.
        const long long ia = static_cast<long long>(a), ib = static_cast<long long>(b);
        if (ia < 3 || ib < 2 * ia) c.Bad("地图尺寸表", i, "尺寸范围 (" + Fmt(a) + ", " + Fmt(b) + ") needs a of 3 or more and b of at least 2a");
        const long long people = IntOr0(r, "人数");
        // The upper limit is 2, or the number of roles that can fight if that is lower; with no
        // such role, every row is reported.
        if (people < 1 || people > std::min(2LL, fighters))
            c.Bad("地图尺寸表", i, "人数 " + std::to_string(people) + ": a board needs 1 entrance and at most one per role that can be picked");
        const auto [lo, hi] = Pair(r, "魔物数范围");
        if (lo <= 0 || hi < lo || hi >= 0.5) c.Bad("地图尺寸表", i, "魔物数范围 must be a small share of the road cells, 0 < x <= y < 0.5");
        // Generation stops with a configuration error when red, gold and white
        // pieces outnumber the road cells; size for the smallest board (two sides
        // clipped by up to 3 runs of 3 cells) against the largest red count.
        if (ia >= 3 && ib >= 2 * ia) {
            // Both products treat b as the sum of the two sides: a short side of a leaves b - a
            // for the other, while an even split gives the largest area. With (5, 12) and one
            // person, the smallest board has 5 * 7 - 18 - 1 = 16 cells and the largest 6 * 6 - 1 =
            // 35.
            const long long smallest = ia * (ib - ia) - 18 - people;
            const long long largest = (ib / 2) * (ib - ib / 2) - people;
            const long long gold = IntOr0(r, "金棋子数");
            // The share is rounded up so that a fraction of a piece still takes a cell. On the 35
            // cells above, a share of 0.3 gives 11; with one gold piece and no blue ones the need
            // is 11 + 1 + 3 + 3 = 18, more than 16, so the row is reported.
            const long long need = static_cast<long long>(std::ceil(hi * static_cast<double>(largest))) + gold + 3 + 3 * gold +
                                   IntOr0(r, "蓝棋子数");
            if (need > smallest)
                c.Bad("地图尺寸表", i, "up to " + std::to_string(need) + " monster pieces may not fit the " +
                                         std::to_string(smallest) + " road cells of the smallest board");
        }
        if (IntOr0(r, "强化概率") > 0 && (IntOr0(r, "随机强化") < 1 || IntOr0(r, "随机强化") > 5))
            c.Bad("地图尺寸表", i, "随机强化 must be 1 to 5 while 强化概率 is above 0");
        // Only a size with a shop must name a pool that holds cards. Without one the cell may be
        // empty, but a name that is given must still exist.
        if (Bool(r, "商店")) c.RequireEntries("地图尺寸表", i, "牌池", c.RefLevel("地图尺寸表", i, "牌池"), "items");
        else c.RefLevel("地图尺寸表", i, "牌池", false);
    }
}

}  // namespace contentcheck
