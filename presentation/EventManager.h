#pragma once
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace sky {

// Names of the events the game sends on the bus.
namespace EventNames {
inline constexpr const char* CheckMusic = "CheckMusic";  // the selected or owned music changed
}  // namespace EventNames

// The scene's named-event bus: components that do not know each other send and hear events by name through the
// static operations. A listener takes one untyped parameter or none; the two kinds are kept apart, so one name may
// have both. The bus belongs to its scene, and so do the listeners registered on it.
class EventManager : public Component {
 public:
  using ParamListener = std::function<void(const std::any&)>;
  using Listener = std::function<void()>;
  using ParamEvent = Event<const std::any&>;
  using PlainEvent = Event<>;

  // C++ functions cannot be compared, so a listener is known by the registration StartListening returns: every call
  // makes a new one (a listener added twice runs twice) and StopListening takes back exactly that one.
  template <class E>
  struct Registration {
    Ref<EventManager> bus;  // empty when there was no bus; once its scene is gone the registration removes nothing
    std::string eventName;
    typename E::Id id = 0;
  };
  using ParamRegistration = Registration<ParamEvent>;
  using PlainRegistration = Registration<PlainEvent>;

  // The scene's bus, found and initialised on first use after a scene change; null when no scene holds one.
  static EventManager* instance();
  void Init();

  // Without a bus these do nothing (and StartListening returns a registration that removes nothing).
  static ParamRegistration StartListening(const std::string& eventName, ParamListener listener);
  static PlainRegistration StartListening(const std::string& eventName, Listener listener);
  static void StopListening(const std::string& eventName, const ParamRegistration& registration);
  static void StopListening(const std::string& eventName, const PlainRegistration& registration);
  // Parameter listeners first, then those without; a name nobody listens to is ignored.
  static void SendEvent(const std::string& eventName, const std::any& param = {});

 private:
  static Ref<EventManager> _eventManager;
  std::optional<std::map<std::string, ParamEvent>> _eventDictionaryWithParam;
  std::optional<std::map<std::string, PlainEvent>> _eventDictionaryNoParam;
};

}  // namespace sky
