#include "engine/store/MemoryPreferenceStore.h"

namespace engine {

// A key read as another kind than it was written yields the default, as the
// file store does.
int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}
void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
}
void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace engine
