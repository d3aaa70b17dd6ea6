/*
 * Mirrors one role in a row of the interface: portrait, name, stamina and selection background.
 * SetPiece has to come before SetAction, because it sets maxAction, on which both the bar's
 * fraction and the caption rest. At most one stamina animation is kept, in `_beat`, and each
 * SetAction replaces it. Taps go to the board together with the piece.
 */
#include "dungeon/pieces/PieceHead.h"

#include <cmath>

#include <fmt/format.h>

#include "battle/player/Player.h"
#include "dungeon/board/DungeonMap.h"
#include "dungeon/pieces/Piece.h"
#include "foundation/context/AssetsMgr.h"
#include "foundation/helpers/G.h"

Piece* PieceHead::piece() const { return _piece.Get(); }

void PieceHead::SetPiece(Piece* p) {
    _piece = p;
    // A null piece leaves the old maximum, portrait and name in place.
    if (p) maxAction = Player::GetMaxJumpTimes(p->cid);
    OnPieceChanged();
}

void PieceHead::OnPieceChanged() {
    Piece* p = _piece.Get();
    if (!p) return;
    if (engine::Image* h = head.Get())
        h->sprite = AssetsMgr::loadAsset<engine::Sprite>(
            fmt::format(fmt::runtime(HEAD_PATH), p->GetConf<std::string>("棋头像"), 1));
    if (engine::Text* t = nameText.Get()) t->text = p->GetConf<std::string>("name");
}

float PieceHead::Fill(int action) const {
    // A role without stamina in the table shows an empty bar rather than a division by zero.
    return maxAction > 0 ? static_cast<float>(action) / static_cast<float>(maxAction) : 0.0f;
}

std::string PieceHead::Caption(int action) const { return fmt::format("{}/{}", action, maxAction); }

void PieceHead::SetAction(int action, bool jump) {
    const float target = Fill(action);
    // Stopped first, or the old beat would go on writing its own values to the same bar and text.
    if (_beat) engine::Routines::Stop(_beat);
    _beat = {};
    // A hidden row has nothing to animate: it shows the value at once.
    if (jump || !Owner()->ActiveInHierarchy()) {
        if (engine::Image* b = bar.Get()) b->SetFillAmount(target);
        if (engine::Text* t = actText.Get()) t->text = Caption(action);
        return;
    }
    // Starts from what the bar shows now, so a change in the middle of a run continues without a
    // jump.
    const float from = bar ? bar->FillAmount() : 0.0f;
    // The callbacks run on later frames and hold a handle instead of `this`; once the row is gone
    // they return early.
    engine::Handle<PieceHead> self(this);
    _beat = G::FrameBeat(
        Owner(), BEAT_SECONDS,
        [self, from, target, action](float t) {
            PieceHead* me = self.Get();
            if (!me) return;
            if (engine::Image* b = me->bar.Get()) b->SetFillAmount(from + (target - from) * t);
            const float start = from * static_cast<float>(me->maxAction);
            // The number follows the bar. From a full bar of 10 down to 4, halfway is 10 + (4 -
            // 10) * 0.5 = 7, shown as "7/10".
            const int shown = static_cast<int>(std::floor(start + (static_cast<float>(action) - start) * t));
            if (engine::Text* text = me->actText.Get()) text->text = me->Caption(shown);
        },
        [self, target, action] {
            PieceHead* me = self.Get();
            if (!me) return;
            // Ends on the exact values, free of interpolation rounding, and then drops the handle
            // of the finished beat.
            if (engine::Image* b = me->bar.Get()) b->SetFillAmount(target);
            if (engine::Text* text = me->actText.Get()) text->text = me->Caption(action);
            me->_beat = {};
        });
}

void PieceHead::OnSelect(std::optional<bool> selected) {
    _selected = selected.value_or(!_selected);
    if (engine::Image* b = bg.Get()) b->sprite = _selected ? bgOnSelect : bgUnselect;
}

void PieceHead::OnClick() {
    Piece* p = _piece.Get();
    DungeonMap* board = map.Get();
    if (p && board) board->OnPieceClick(p, true);
}
