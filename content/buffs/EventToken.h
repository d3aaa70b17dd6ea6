#pragma once
// An owned subscription to an engine::Event: the handler leaves the event when
// the token is released or destroyed, so a handler never outlives the effect
// that holds its token. The token does not keep the event's host alive: once
// the host is gone (a fighter of an earlier battle), releasing does nothing.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace Buffs {

class EventToken {
public:
    EventToken() = default;
    EventToken(EventToken&& o) noexcept : _leave(std::exchange(o._leave, nullptr)) {}
    EventToken& operator=(EventToken&& o) noexcept {
        if (this != &o) {
            Release();
            _leave = std::exchange(o._leave, nullptr);
        }
        return *this;
    }
    EventToken(const EventToken&) = delete;
    EventToken& operator=(const EventToken&) = delete;
    ~EventToken() { Release(); }

    // An event of a scene object (the controller, a board card), held by handle.
    template <class Host, class... A>
        requires std::is_base_of_v<engine::Object, Host>
    static EventToken Join(Host* host, engine::Event<A...> Host::*event,
                           std::type_identity_t<std::function<void(A...)>> handler) {
        EventToken t;
        if (!host) return t;
        const engine::HandlerId id = (host->*event).Add(std::move(handler));
        t._leave = [h = engine::Handle<Host>(host), event, id] {
            if (Host* live = h.Get()) (live->*event).Remove(id);
        };
        return t;
    }

    // An event of an object held by shared pointer (the fighter).
    template <class Host, class... A>
    static EventToken Join(const std::shared_ptr<Host>& host, engine::Event<A...> Host::*event,
                           std::type_identity_t<std::function<void(A...)>> handler) {
        EventToken t;
        if (!host) return t;
        const engine::HandlerId id = ((*host).*event).Add(std::move(handler));
        t._leave = [w = std::weak_ptr<Host>(host), event, id] {
            if (std::shared_ptr<Host> live = w.lock()) ((*live).*event).Remove(id);
        };
        return t;
    }

    // Leaves the event (at most once).
    void Release() {
        if (auto leave = std::exchange(_leave, nullptr)) leave();
    }

private:
    std::function<void()> _leave;
};

}  // namespace Buffs
