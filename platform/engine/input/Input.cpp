/*
 * Keeps one process-wide record of pointer button, pointer position and touches, and answers polls
 * by comparing stored frame numbers with the current frame count. The recording calls stamp the
 * frame in which something happened, and the readers derive phases and button edges from those
 * stamps, so no end-of-frame step is needed to clear them. A lifted touch stays in the list until
 * a pruning call in a later frame.
 */
#include "platform/engine/input/Input.h"

#include <algorithm>

#include "platform/engine/GameTime.h"
#include "platform/engine/World.h"

namespace engine {
namespace {
// Stands for an event that has not happened; a real frame count does not get this high.
constexpr uint64_t kNever = UINT64_MAX;

struct TouchState {
    int fingerId = 0;
    Vec2 position{};
    Vec2 delta{};
    uint64_t began = kNever, moved = kNever, ended = kNever;
};

struct InputState {
    Vec2 mouse{};
    bool button = false;
    uint64_t downFrame = kNever, upFrame = kNever;
    std::vector<TouchState> touches;
};
InputState& S() {
    static InputState& s = *new InputState;
    return s;
}
const bool registered = (World::OnReset([] { Input::Reset(); }), true);

uint64_t Now() { return GameTime::FrameCount(); }

// Ended touches go once their frame has passed.
void Prune() {
    uint64_t now = Now();
    std::erase_if(S().touches, [now](const TouchState& t) { return t.ended != kNever && t.ended < now; });
}

Touch View(const TouchState& t) {
    uint64_t now = Now();
    Touch out{t.fingerId, t.position, {}, TouchPhase::Stationary};
    // Ended is tested first: a touch that began and lifted in frame 7 reads Ended, not Began.
    if (t.ended != kNever) out.phase = TouchPhase::Ended;
    else if (t.began == now) out.phase = TouchPhase::Began;
    else if (t.moved == now) out.phase = TouchPhase::Moved;
    if (t.moved == now || t.ended == now) out.deltaPosition = t.delta;
    return out;
}

// Skips lifted touches, so a finger id used again in the frame of its lift gets a new entry beside
// the ended one.
TouchState* Find(int id) {
    for (auto& t : S().touches)
        if (t.fingerId == id && t.ended == kNever) return &t;
    return nullptr;
}
}  // namespace

bool Input::GetMouseButton(int button) { return button == 0 && S().button; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().downFrame == Now(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().upFrame == Now(); }
Vec2 Input::MousePosition() { return S().mouse; }

int Input::TouchCount() {
    Prune();
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    Prune();
    auto& list = S().touches;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
    return View(list[static_cast<size_t>(index)]);
}

std::vector<Touch> Input::Touches() {
    Prune();
    std::vector<Touch> out;
    for (auto& t : S().touches) out.push_back(View(t));
    return out;
}

void Input::SetMousePosition(Vec2 p) { S().mouse = p; }

void Input::SetMouseButton(bool down) {
    // A repeated state leaves the stamps alone, so a held button does not report down again.
    if (down == S().button) return;
    S().button = down;
    (down ? S().downFrame : S().upFrame) = Now();
}

void Input::TouchBegin(int fingerId, Vec2 p) {
    Prune();
    if (Find(fingerId)) {  // a finger cannot land twice: take it as a move
        TouchMove(fingerId, p);
        return;
    }
    TouchState t;
    t.fingerId = fingerId;
    t.position = p;
    t.began = Now();
    S().touches.push_back(t);
}

void Input::TouchMove(int fingerId, Vec2 p) {
    TouchState* t = Find(fingerId);
    if (!t) return;
    // Several moves in one frame add up to that frame's delta.
    if (t->moved != Now()) t->delta = {};
    // Measured from the last stored position: moves from x 10 to 14 to 19 in one frame give 4,
    // then 9.
    t->delta = t->delta + (p - t->position);
    t->position = p;
    t->moved = Now();
}

void Input::TouchEnd(int fingerId, Vec2 p) {
    TouchState* t = Find(fingerId);
    if (!t) return;
    // Must come before the ended stamp, since TouchMove looks the touch up through Find, which
    // skips ended ones.
    if (!(p == t->position)) TouchMove(fingerId, p);
    t->ended = Now();
}

void Input::Reset() { S() = InputState{}; }

}  // namespace engine
