#pragma once
// One service of a world's Services: the installed implementation, with its
// null stand-in as the fallback.
#include <memory>

namespace engine {

template <class Interface, class Null>
class ServiceSlot {
  public:
    Interface& Get() const { return *service_; }
    const std::shared_ptr<Interface>& Shared() const { return service_; }
    void Set(std::shared_ptr<Interface> service) {
        service_ = service ? std::move(service) : std::make_shared<Null>();
    }

  private:
    std::shared_ptr<Interface> service_ = std::make_shared<Null>();
};

}  // namespace engine
