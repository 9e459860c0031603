#pragma once
// An awaitable hook: subscribers add routines, and Invoke runs them one after another, each to its end.
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Quorvel::Ossikern {

class SubscribableItem {
 public:
  // Makes a new routine each call; equal when it names the same method on the same object.
  using Callback = Engine::Function<Engine::Routine>;

  class Subscriber {
   public:
    Callback callback;
    Engine::Ref<Engine::SceneObject> owner;
    bool hasOwner = false;  // an owner that is gone later still binds (and so ends) the routine
  };

  SubscribableItem() = default;
  // A shared designer asset: components hold it by reference, never by copy.
  SubscribableItem(const SubscribableItem&) = delete;
  SubscribableItem& operator=(const SubscribableItem&) = delete;

  int SubscriberCount() const { return static_cast<int>(_subscribers.size()); }
  void Subscribe(const Callback& callback, Engine::SceneObject* source = nullptr);
  void Unsubscribe(const Callback& callback);

  // Adding a handler subscribes it without an owner; removing unsubscribes it.
  class EventAccess {
   public:
    EventAccess& operator+=(const Callback& c) {
      _item.Subscribe(c);
      return *this;
    }
    EventAccess& operator-=(const Callback& c) {
      _item.Unsubscribe(c);
      return *this;
    }

   private:
    friend class SubscribableItem;
    explicit EventAccess(SubscribableItem& item) : _item(item) {}
    SubscribableItem& _item;
  };
  EventAccess Event{*this};

  // Does nothing until first stepped; then starts each subscriber's routine in turn and waits for it.
  Engine::Routine Invoke();

 private:
  // The walk outlives no hook: it holds the hook's lifetime token and ends once the hook is gone.
  static Engine::Routine Walk(SubscribableItem* item, std::weak_ptr<int> alive);

  std::vector<Subscriber> _subscribers;
  int _version = 0;  // bumped by every change, so a running walk notices
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Quorvel::Ossikern
