#pragma once
// The one core under timers, tweens and routines: the live entries of a kind,
// with their ids, their owners and deferred removal, and the one rule by which
// an owner's end stops them.
//
// The rule: an owned entry ends, silently, when its owner is destroyed; one
// made with `endsWhenInactive` (a routine) ends already when its owner stops
// being active in the hierarchy, which destruction also does first. The scene
// reports both ends (LiveEntries::OwnerEnded); the owner holds the list of its
// entries, so an end costs what it stops, not what is live. Kinds still drop,
// in their next step, an entry whose owner went without a report (one made on
// an object already past its report).
//
// Removal is deferred: Remove marks the entry dead at once (Find no longer
// sees it, and it leaves its owner's list) while its storage stays until a
// later compaction, which never runs while the kind holds its entries (Hold):
// a walk may start and remove entries freely, and a callback of an entry may
// remove that entry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace engine {

enum class OwnerEnd { Deactivated, Destroyed };

class LiveEntries;

struct LiveEntry {
    uint64_t id = 0;
    ObjectRef owner;  // empty for an entry that no object owns
    bool owned = false;
    bool endsWhenInactive = false;
    bool dead = false;

private:
    template <class>
    friend class LiveSet;
    friend class SceneObject;
    // The owner's list of its entries (of every kind), while both live.
    const LiveEntries* kindSet = nullptr;
    SceneObject* ownerObject = nullptr;
    LiveEntry* ownerPrev = nullptr;
    LiveEntry* ownerNext = nullptr;
};

// Every kind's set, so that the scene can report an owner's end to all of them.
class LiveEntries {
public:
    static void OwnerEnded(const SceneObject* owner, OwnerEnd how);

    LiveEntries(const LiveEntries&) = delete;
    LiveEntries& operator=(const LiveEntries&) = delete;

protected:
    LiveEntries();
    virtual ~LiveEntries();
    virtual void EndOwner(const SceneObject* owner, OwnerEnd how) = 0;
};

// The live entries of one kind, E deriving from LiveEntry, in order of start.
template <class E>
class LiveSet final : public LiveEntries {
public:
    // How the kind stops an entry that its owner's end ends (silently).
    using Stop = void (*)(LiveSet& set, E& entry);
    explicit LiveSet(Stop stop) : _stop(stop) {}
    ~LiveSet() override {
        for (E* e : _order) {
            Unlink(*e);
            e->~E();
        }
    }

    // A new entry with a fresh id, last in order of start.
    E& Add(SceneObject* owner, bool endsWhenInactive = false) {
        uint32_t slot = TakeSlot();
        E* e = new (Storage(slot)) E();
        e->id = (uint64_t(_gens[slot]) << 32) | (uint64_t(slot) + 1);
        if (owner) {
            e->owner = owner;
            e->owned = true;
            e->endsWhenInactive = endsWhenInactive;
            Link(*e, owner);
        }
        _order.push_back(e);
        ++_live;
        return *e;
    }

    // The live entry with this id, or null.
    E* Find(uint64_t id) const {
        uint64_t slot = (id & 0xffffffffu) - 1;
        if (slot >= _gens.size() || _gens[slot] != (id >> 32)) return nullptr;
        return Cell(static_cast<uint32_t>(slot));
    }

    // Marks the entry dead and takes it out of both indexes; its storage goes
    // at a later Tidy.
    void Remove(E& e) {
        if (e.dead) return;
        e.dead = true;
        ++_dead;
        --_live;
        Retire(e.id);
        if (e.owned) Unlink(e);
    }

    // Stops what this end of the owner ends, through the kind's Stop.
    void EndOwner(const SceneObject* owner, OwnerEnd how) override {
        Hold hold(*this);
        for (E* e : OfOwner(owner))
            if (!e->dead && (how == OwnerEnd::Destroyed || e->endsWhenInactive)) _stop(*this, *e);
    }

    // The owner's live entries in order of start, as a copy that stays valid
    // while its entries are stopped (under a Hold).
    class Snapshot {
    public:
        E* const* begin() const { return _heap.empty() ? _inline.data() : _heap.data(); }
        E* const* end() const { return begin() + _size; }
        size_t size() const { return _size; }
        void push_back(E* e) {
            if (_size < _inline.size() && _heap.empty()) {
                _inline[_size++] = e;
                return;
            }
            if (_heap.empty()) _heap.assign(_inline.begin(), _inline.begin() + _size);
            _heap.push_back(e);
            ++_size;
        }

    private:
        std::array<E*, 8> _inline{};
        std::vector<E*> _heap;
        size_t _size = 0;
    };
    Snapshot OfOwner(const SceneObject* owner) const {
        Snapshot out;
        if (!owner) return out;
        for (LiveEntry* p = owner->_liveHead; p; p = p->ownerNext)
            if (p->kindSet == this) out.push_back(static_cast<E*>(p));
        return out;
    }
    size_t CountOf(const SceneObject* owner) const {
        size_t n = 0;
        if (owner)
            for (LiveEntry* p = owner->_liveHead; p; p = p->ownerNext) n += p->kindSet == this ? 1 : 0;
        return n;
    }

    // Entries by position in order of start, dead ones included until a Tidy;
    // walk them under a Hold, up to the size taken when the walk began (what
    // the walk starts waits for the next one).
    size_t Size() const { return _order.size(); }
    E& At(size_t i) const { return *_order[i]; }
    size_t LiveCount() const { return _live; }

    // Keeps every entry's storage in place while held; nests. Leaving the last
    // hold tidies up.
    struct Hold {
        explicit Hold(LiveSet& s) : set(s) { ++set._held; }
        ~Hold() {
            --set._held;
            set.Tidy();
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        LiveSet& set;
    };

    // Frees the dead entries' storage when nothing holds the set and at least a
    // quarter of it is dead (so removals cost O(1) each, amortised); `always`
    // frees any (the end of a kind's step, so callbacks die within the frame).
    void Tidy(bool always = false) {
        if (_held > 0 || _dead == 0 || _tidying) return;
        if (!always && _dead * 4 < _order.size()) return;
        _tidying = true;
        size_t kept = 0;
        for (E* e : _order) {
            if (e->dead)
                _gone.push_back(e);
            else
                _order[kept++] = e;
        }
        _order.resize(kept);
        _dead = 0;
        // Captures' destructors may use the set again: it is whole by now.
        for (size_t i = 0; i < _gone.size(); ++i) Destroy(_gone[i]);
        _gone.clear();
        _tidying = false;
    }

    // Empties the set (a world reset): `before` sees every old entry once the
    // set is clean, then they are destroyed.
    template <class F>
    void Clear(F&& before) {
        std::vector<E*> old = std::move(_order);
        _order.clear();
        _dead = 0;
        _live = 0;
        for (E* e : old) {
            if (!e->dead) Retire(e->id);  // old handles never match a later entry
            Unlink(*e);
        }
        for (E* e : old) before(*e);
        for (E* e : old) Destroy(e);
    }
    void Clear() {
        Clear([](E&) {});
    }

private:
    // Entries live in chunks that never move, one cell per slot. An id is the
    // slot (low half, from 1) and the slot's generation (high half), which moves
    // on when the entry is removed: a stale id finds nothing, even once the
    // cell holds another entry.
    static constexpr size_t kChunk = 256;
    struct alignas(E) CellBytes {
        std::byte bytes[sizeof(E)];
    };
    void* Storage(uint32_t slot) const { return _chunks[slot / kChunk][slot % kChunk].bytes; }
    E* Cell(uint32_t slot) const { return std::launder(reinterpret_cast<E*>(Storage(slot))); }
    uint32_t TakeSlot() {
        if (_free.empty()) {
            auto slot = static_cast<uint32_t>(_gens.size());
            if (slot % kChunk == 0) _chunks.push_back(std::make_unique<CellBytes[]>(kChunk));
            _gens.push_back(1);
            return slot;
        }
        uint32_t slot = _free.back();
        _free.pop_back();
        return slot;
    }
    void Retire(uint64_t id) {
        uint32_t& gen = _gens[(id & 0xffffffffu) - 1];
        if (++gen == 0) gen = 1;
    }
    void Destroy(E* e) {
        auto slot = static_cast<uint32_t>((e->id & 0xffffffffu) - 1);
        e->~E();
        _free.push_back(slot);
    }

    void Link(E& e, SceneObject* owner) {
        e.kindSet = this;
        e.ownerObject = owner;
        e.ownerPrev = owner->_liveTail;
        e.ownerNext = nullptr;
        (owner->_liveTail ? owner->_liveTail->ownerNext : owner->_liveHead) = &e;
        owner->_liveTail = &e;
    }
    static void Unlink(LiveEntry& e) {
        SceneObject* o = e.ownerObject;
        if (!o) return;  // its owner is gone
        (e.ownerPrev ? e.ownerPrev->ownerNext : o->_liveHead) = e.ownerNext;
        (e.ownerNext ? e.ownerNext->ownerPrev : o->_liveTail) = e.ownerPrev;
        e.ownerObject = nullptr;
        e.ownerPrev = e.ownerNext = nullptr;
    }

    Stop _stop;
    std::vector<E*> _order;
    std::vector<std::unique_ptr<CellBytes[]>> _chunks;
    std::vector<uint32_t> _gens;  // per slot
    std::vector<uint32_t> _free;  // slots whose cells are empty
    std::vector<E*> _gone;        // kept for its capacity
    size_t _live = 0;
    int _held = 0;
    size_t _dead = 0;
    bool _tidying = false;
};

}  // namespace engine
