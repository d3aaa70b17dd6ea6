/*
 * Turns a piece kind and cid into an icon name and puts that sprite on the image at its native
 * size.
 */
#include "dungeon/pieces/ElemtNotice.h"

#include <fmt/format.h>

#include "platform/engine/resources/Resources.h"

std::string ElemtNotice::IconName(MapCellType type, int cid) {
    switch (type) {
        case MapCellType::Monster: return "dungeon_mnicon_3";
        case MapCellType::Rune: {
            static const char* const stones[] = {"dungeon_mnicon_7", "dungeon_mnicon_5", "dungeon_mnicon_6",
                                                 "dungeon_mnicon_4"};
            // cid counts from 1: cid 1 reads stones[0], "dungeon_mnicon_7". The range check keeps
            // the index inside the four entries.
            return cid >= 1 && cid <= 4 ? stones[cid - 1] : "";
        }
        case MapCellType::Food:
            if (cid == 1) return "dungeon_mnicon_2";
            if (cid == 2) return "dungeon_mnicon_1";
            return "";
        default: return "";
    }
}

void ElemtNotice::Reset(MapCellType type, int cid) {
    engine::Image* image = img.Get();
    if (!image) return;
    const std::string name = IconName(type, cid);
    // A kind without an icon clears the sprite, so the icon of an earlier Reset does not stay on.
    image->sprite = name.empty() ? nullptr : engine::Resources::Load<engine::Sprite>(fmt::format(fmt::runtime(PATH), name));
    image->SetNativeSize();
}
