#pragma once
// Component types by the names scene files use. Each module registers its
// types once at start-up (RegisterXComponents); static libraries would drop
// self-registering objects, so registration is explicit.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Component;

class ComponentRegistry {
  public:
    using Factory = std::unique_ptr<Component> (*)();
    static ComponentRegistry& Global();

    template <class T>
    void Add() {
        Add(T::kTypeName, [] { return std::unique_ptr<Component>(new T()); });
    }
    void Add(const std::string& name, Factory factory) { factories_[name] = factory; }
    bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    std::unique_ptr<Component> Create(std::string_view name) const;

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
