/*
 * Keeps an ordered list of routine-making callbacks and steps through it in a walk that waits for
 * each routine. Subscribe and Unsubscribe bump a version number that the walk compares before each
 * step, and a weak token tells it whether the hook still exists.
 */
#include "ossikern/routines/subscribable_item.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Quorvel::Ossikern {

void SubscribableItem::Subscribe(const Callback& callback, Engine::SceneObject* source) {
  for (auto& s : _subscribers) {
    if (s.callback == callback) {
      Engine::Log::Info("Cannot subscribe more than once with same callback! (callback)");
      return;
    }
  }
  // The flag is stored apart from the handle because a destroyed owner would otherwise look the
  // same as none given.
  _subscribers.push_back({callback, source, source != nullptr});
  ++_version;
}

void SubscribableItem::Unsubscribe(const Callback& callback) {
  auto end = std::remove_if(_subscribers.begin(), _subscribers.end(),
                            [&callback](const Subscriber& s) { return s.callback == callback; });
  // An unknown callback leaves the version alone, so a running walk goes on.
  if (end == _subscribers.end()) return;
  _subscribers.erase(end, _subscribers.end());
  ++_version;
}

Engine::Routine SubscribableItem::Invoke() {
  return Walk(this, _alive);
}

Engine::Routine SubscribableItem::Walk(SubscribableItem* item, std::weak_ptr<int> alive) {
  if (alive.expired()) co_return;
  const int version = item->_version;
  for (size_t i = 0;; ++i) {
    // Tested before the item is touched again, because the routine awaited last may have destroyed
    // the hook.
    if (alive.expired()) co_return;
    // A list changed under the walk ends it with an error instead of walking a moved list.
    if (item->_version != version) {
      Engine::Log::Error(
          "Subscribers changed while the hook was running; the remaining subscribers were skipped");
      co_return;
    }
    if (i >= item->_subscribers.size()) co_return;
    // A copy, since the awaited routine may change the list and move its elements.
    Subscriber subscriber = item->_subscribers[i];
    Engine::Routine routine = subscriber.callback();
    if (subscriber.hasOwner)
      co_await Engine::Bind(std::move(routine), subscriber.owner);
    else
      co_await std::move(routine);
  }
}

}  // namespace Quorvel::Ossikern
