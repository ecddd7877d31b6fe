#include "presentation/EventManager.h"

#include <utility>

#include "platform/core/Engine.h"

namespace sky {

Ref<EventManager> EventManager::eventManager_;

namespace {

template <class E, class L>
EventManager::Registration<E> Listen(EventManager* bus, std::map<std::string, E>& events, const std::string& eventName,
                                     L listener) {
  return {bus, eventName, events[eventName].AddListener(std::move(listener))};
}

template <class E>
void Unlisten(std::map<std::string, E>& events, const std::string& eventName,
              const EventManager::Registration<E>& registration) {
  if (registration.eventName != eventName) return;
  if (auto it = events.find(eventName); it != events.end()) it->second.RemoveListener(registration.id);
}

}  // namespace

EventManager* EventManager::instance() {
  if (EventManager* cached = eventManager_.get()) return cached;
  if (!Engine::HasCurrent()) return nullptr;
  EventManager* found = FindObjectOfType<EventManager>();
  if (!found) return nullptr;
  eventManager_ = found;
  found->Init();
  return found;
}

void EventManager::Init() {
  if (!eventDictionaryWithParam_) eventDictionaryWithParam_.emplace();
  if (!eventDictionaryNoParam_) eventDictionaryNoParam_.emplace();
}

EventManager::ParamRegistration EventManager::StartListening(const std::string& eventName, ParamListener listener) {
  EventManager* bus = instance();
  if (!bus) return {};
  return Listen(bus, *bus->eventDictionaryWithParam_, eventName, std::move(listener));
}

EventManager::PlainRegistration EventManager::StartListening(const std::string& eventName, Listener listener) {
  EventManager* bus = instance();
  if (!bus) return {};
  return Listen(bus, *bus->eventDictionaryNoParam_, eventName, std::move(listener));
}

// The registration names its own bus: removing from it while its scene unloads is harmless, and a registration
// from an earlier scene cannot touch the current bus.
void EventManager::StopListening(const std::string& eventName, const ParamRegistration& registration) {
  if (EventManager* bus = registration.bus.get()) Unlisten(*bus->eventDictionaryWithParam_, eventName, registration);
}

void EventManager::StopListening(const std::string& eventName, const PlainRegistration& registration) {
  if (EventManager* bus = registration.bus.get()) Unlisten(*bus->eventDictionaryNoParam_, eventName, registration);
}

void EventManager::SendEvent(const std::string& eventName, const std::any& param) {
  EventManager* bus = instance();
  if (!bus) return;
  if (auto it = bus->eventDictionaryWithParam_->find(eventName); it != bus->eventDictionaryWithParam_->end())
    it->second.Invoke(param);
  if (auto it = bus->eventDictionaryNoParam_->find(eventName); it != bus->eventDictionaryNoParam_->end())
    it->second.Invoke();
}

}  // namespace sky
