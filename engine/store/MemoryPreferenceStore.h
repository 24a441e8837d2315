#pragma once
// A store that lives only as long as its owners (a world, a test): tests and
// throwaway runs.
#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/store/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
  public:
    int32_t GetInt(std::string_view key, int32_t def = 0) const override;
    float GetFloat(std::string_view key, float def = 0) const override;
    std::string GetString(std::string_view key, std::string_view def = {}) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    size_t size() const { return values_.size(); }

  private:
    template <class T, class V>
    void Put(std::string_view key, V&& value);
    // The held value of kind T, or null when there is none; a value of
    // another kind is reported once per key (a save edited by hand, or a key
    // read as the wrong kind by the game) and reads as absent.
    template <class T>
    const T* Held(std::string_view key) const;

    using Value = std::variant<int32_t, float, std::string>;
    std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> misread_;
};

}  // namespace engine
