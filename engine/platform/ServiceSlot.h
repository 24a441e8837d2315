#pragma once
// The one installed instance of a service interface, with its null stand-in
// as the fallback: every service's Current()/SetCurrent() is built on this.
#include <memory>

namespace engine {

template <class Interface, class Null>
class ServiceSlot {
  public:
    static Interface& Get() { return *Slot(); }
    static void Set(std::shared_ptr<Interface> service) {
        Slot() = service ? std::move(service) : std::make_shared<Null>();
    }

  private:
    static std::shared_ptr<Interface>& Slot() {
        static std::shared_ptr<Interface> slot = std::make_shared<Null>();
        return slot;
    }
};

}  // namespace engine
