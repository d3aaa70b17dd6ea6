#pragma once
// The battle's input lock (BattleRoot::guiBlock). Every routine that animates
// the board holds it while it runs, and several may run at once (a deal, a
// skill, a trait's wait), so it counts its holders: card taps, skill buttons,
// the escape and the round check read it as one flag, set while anyone holds.
//
// In a routine, hold it with a scope, so that a routine stopped half-way (its
// owner hidden or destroyed, the battle's end) still lets go:
//     auto lock = root->guiBlock.Lock();
//     co_await engine::WaitSeconds{0.5f};
// A new battle's set-up clears the lock; a scope taken before that lets go of
// nothing afterwards.
#include <cstdint>
#include <memory>

class GuiBlock {
    // Shared with the scopes, so a scope that outlives the controller (a
    // routine frame destroyed after it) touches nothing freed.
    struct State {
        int holders = 0;
        uint32_t epoch = 0;
    };

public:
    class Scope {
    public:
        Scope() = default;
        Scope(Scope&&) noexcept = default;
        Scope& operator=(Scope&& o) noexcept {
            if (this != &o) {
                Unlock();
                _state = std::move(o._state);
                _epoch = o._epoch;
            }
            return *this;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { Unlock(); }

        // Lets go now instead of at the end of the scope.
        void Unlock() {
            if (_state && _state->epoch == _epoch && _state->holders > 0) --_state->holders;
            _state.reset();
        }
        // Leaves the hold in place past the scope (a deal that ends the battle
        // keeps the input locked; the next set-up clears it).
        void Keep() { _state.reset(); }
        bool Holds() const { return _state != nullptr; }

    private:
        friend class GuiBlock;
        Scope(std::shared_ptr<State> state, uint32_t epoch) : _state(std::move(state)), _epoch(epoch) {}
        std::shared_ptr<State> _state;
        uint32_t _epoch = 0;
    };

    GuiBlock() = default;
    GuiBlock(const GuiBlock&) = delete;
    GuiBlock& operator=(const GuiBlock&) = delete;

    // Read as a flag: someone holds the lock.
    explicit operator bool() const { return _state->holders > 0; }
    bool Held() const { return _state->holders > 0; }
    int Holders() const { return _state->holders; }

    // Hold and Release come in pairs; a release without a hold does nothing.
    void Hold() { ++_state->holders; }
    void Release() {
        if (_state->holders > 0) --_state->holders;
    }
    [[nodiscard]] Scope Lock() {
        Hold();
        return Scope(_state, _state->epoch);
    }
    // Drops every hold (a battle's set-up); scopes taken earlier become inert.
    void Clear() {
        _state->holders = 0;
        ++_state->epoch;
    }

private:
    std::shared_ptr<State> _state = std::make_shared<State>();
};
