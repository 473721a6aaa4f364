#pragma once
// Service events: handlers subscribe and keep the returned Subscription; dropping it (or
// resetting it) unsubscribes. Either side may go first. A handler may unsubscribe anyone,
// subscribe more (they hear the next emit) or destroy the event while it is being emitted.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
struct SlotOwner {
    virtual ~SlotOwner() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SlotOwner> owner, std::uint64_t id)
        : owner_(std::move(owner)), id_(id) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& o) noexcept : owner_(std::move(o.owner_)), id_(o.id_) {
        o.owner_.reset();
    }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            owner_ = std::move(o.owner_);
            id_ = o.id_;
            o.owner_.reset();
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (auto o = owner_.lock())
            o->Remove(id_);
        owner_.reset();
    }
    bool active() const { return !owner_.expired(); }

  private:
    std::weak_ptr<detail::SlotOwner> owner_;
    std::uint64_t id_ = 0;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = state_->nextId++;
        state_->slots.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Subscription(state_, id);
    }

    template <class... A>
    void Emit(A&&... args) const {
        auto keep = state_;  // a handler may destroy this event
        const auto snapshot = keep->slots;
        for (const auto& slot : snapshot)
            if (keep->Has(slot.id) && *slot.handler)
                (*slot.handler)(args...);
    }

    std::size_t subscriberCount() const { return state_->slots.size(); }

  private:
    struct Slot {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct State : detail::SlotOwner {
        std::vector<Slot> slots;
        std::uint64_t nextId = 1;
        void Remove(std::uint64_t id) override {
            std::erase_if(slots, [id](const Slot& s) { return s.id == id; });
        }
        bool Has(std::uint64_t id) const {
            for (const auto& s : slots)
                if (s.id == id)
                    return true;
            return false;
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
