#pragma once
// The card-bag screen on the small canvas, over whatever opened it (the main
// screen or the dungeon board): the run's cards in a grid of cells, the count
// line with the kind counts and the run's currencies, the three filters, the
// discard panel of discard mode, the way back, and the card operate panel
// (built hidden: nothing in the game fills it). The card-bag flow
// (scene/flows/cardbag) opens and closes it.
namespace CardBagScreen {

inline constexpr const char* SCREEN = "cardbag";
inline constexpr const char* OPEN_BUTTON = "btn_card_bag";  // on the main screen and on the board's tools
inline constexpr const char* BACK_BUTTON = "btn_back";
inline constexpr const char* CARDS = "panel_cards";
inline constexpr const char* COUNTS = "panel_counts";
inline constexpr const char* CURRENCY = "panel_counts/txt_currency";
inline constexpr const char* FILTERS = "panel_filters";
inline constexpr const char* SALE = "panel_sale";
inline constexpr const char* DISCARD_BUTTON = "panel_sale/btn_discard";
inline constexpr const char* EMPTY = "txt_empty";
inline constexpr const char* OPERATE = "panel_operate";

inline constexpr const char* CELL_TEMPLATE = "Prefabs/obj_cardbag_card";
inline constexpr const char* SELECT_SPRITE = "btn_filter_on";
inline constexpr const char* UNSELECT_SPRITE = "btn_filter_off";

}  // namespace CardBagScreen
