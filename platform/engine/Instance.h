#pragma once
// The one way to hold a process-wide scene component (a class's `inst`): by
// handle, so it reads null once its object is gone (a scene change, a world
// reset) instead of dangling, and needs no reset hook.
//   static inline engine::Instance<GameContext> inst;  // OnCreate: inst = this;
#include <cstddef>

#include "platform/engine/Object.h"

namespace engine {

template <class T>
class Instance {
public:
    T* Get() const { return _handle.Get(); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    Instance& operator=(T* p) {
        _handle = Handle<T>(p);
        return *this;
    }
    Instance& operator=(std::nullptr_t) {
        _handle.Reset();
        return *this;
    }

private:
    Handle<T> _handle;
};

}  // namespace engine
