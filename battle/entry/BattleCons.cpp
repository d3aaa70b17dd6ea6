/*
 * Keeps four chest tables, each built on its first call and then returned by reference from the
 * same static object; a monster identifier gives the kind, and the kind is the key into the other
 * three, so all four must agree.
 */
#include "battle/entry/BattleCons.h"

const OrderedMap<int, BoxType>& BattleCons::BoxIds() {
    static const OrderedMap<int, BoxType> ids{
        {30003, BoxType::Gold}, {30002, BoxType::Silver}, {30001, BoxType::Wooden}};
    return ids;
}

const OrderedMap<BoxType, int>& BattleCons::BoxCosts() {
    static const OrderedMap<BoxType, int> costs{{BoxType::Gold, 5}, {BoxType::Silver, 3}, {BoxType::Wooden, 1}};
    return costs;
}

const OrderedMap<BoxType, int>& BattleCons::BoxProb() {
    static const OrderedMap<BoxType, int> prob{{BoxType::Gold, 9000}, {BoxType::Silver, 8000}, {BoxType::Wooden, 7000}};
    return prob;
}

const OrderedMap<BoxType, std::string>& BattleCons::BoxField() {
    static const OrderedMap<BoxType, std::string> field{
        {BoxType::Gold, "金宝箱物品"}, {BoxType::Silver, "银宝箱物品"}, {BoxType::Wooden, "木宝箱物品"}};
    return field;
}
