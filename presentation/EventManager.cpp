/*
 * Delivers events by name to listeners held in two maps, one for callbacks with a parameter and
 * one for those without. The static calls reach the maps through instance(), which finds the
 * component once, runs Init and caches it; the maps exist only after Init, so they may be
 * dereferenced only on a bus that came from there.
 */
#include "presentation/EventManager.h"

#include <utility>

#include "platform/core/Engine.h"

namespace sky {

Ref<EventManager> EventManager::_eventManager;

namespace {

template <class E, class L>
EventManager::Registration<E> Listen(EventManager* bus, std::map<std::string, E>& events, const std::string& eventName,
                                     L listener) {
  // operator[] creates the event on the first registration for a name; the entry stays when its
  // listeners are removed.
  return {bus, eventName, events[eventName].AddListener(std::move(listener))};
}

template <class E>
void Unlisten(std::map<std::string, E>& events, const std::string& eventName,
              const EventManager::Registration<E>& registration) {
  // A name that differs from the registered one removes nothing, since the id belongs to the event
  // of its own name.
  if (registration.eventName != eventName) return;
  if (auto it = events.find(eventName); it != events.end()) it->second.RemoveListener(registration.id);
}

}  // namespace

EventManager* EventManager::instance() {
  if (EventManager* cached = _eventManager.get()) return cached;
  if (!Engine::HasCurrent()) return nullptr;
  EventManager* found = FindObjectOfType<EventManager>();
  if (!found) return nullptr;
  _eventManager = found;
  found->Init();
  return found;
}

void EventManager::Init() {
  // Existing maps are kept, so a repeated Init does not drop listeners.
  if (!_eventDictionaryWithParam) _eventDictionaryWithParam.emplace();
  if (!_eventDictionaryNoParam) _eventDictionaryNoParam.emplace();
}

EventManager::ParamRegistration EventManager::StartListening(const std::string& eventName, ParamListener listener) {
  EventManager* bus = instance();
  if (!bus) return {};
  return Listen(bus, *bus->_eventDictionaryWithParam, eventName, std::move(listener));
}

EventManager::PlainRegistration EventManager::StartListening(const std::string& eventName, Listener listener) {
  EventManager* bus = instance();
  if (!bus) return {};
  return Listen(bus, *bus->_eventDictionaryNoParam, eventName, std::move(listener));
}

// The registration names its own bus: removing from it while its scene unloads is harmless, and a registration
// from an earlier scene cannot touch the current bus.
void EventManager::StopListening(const std::string& eventName, const ParamRegistration& registration) {
  if (EventManager* bus = registration.bus.get()) Unlisten(*bus->_eventDictionaryWithParam, eventName, registration);
}

void EventManager::StopListening(const std::string& eventName, const PlainRegistration& registration) {
  if (EventManager* bus = registration.bus.get()) Unlisten(*bus->_eventDictionaryNoParam, eventName, registration);
}

void EventManager::SendEvent(const std::string& eventName, const std::any& param) {
  EventManager* bus = instance();
  if (!bus) return;
  if (auto it = bus->_eventDictionaryWithParam->find(eventName); it != bus->_eventDictionaryWithParam->end())
    it->second.Invoke(param);
  // This lookup comes after the parameter listeners have run, so a plain listener they add under
  // the same name is found.
  if (auto it = bus->_eventDictionaryNoParam->find(eventName); it != bus->_eventDictionaryNoParam->end())
    it->second.Invoke();
}

}  // namespace sky
