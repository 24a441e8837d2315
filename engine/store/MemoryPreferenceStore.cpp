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

// Overwriting a key that exists reuses its node (and, for texts, its buffer),
// so a value that changes during play does not allocate.
template <class T, class V>
void MemoryPreferenceStore::Put(std::string_view key, V&& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), Value(std::in_place_type<T>, std::forward<V>(value)));
    } else if (T* held = std::get_if<T>(&it->second)) {
        *held = std::forward<V>(value);
    } else {
        it->second.template emplace<T>(std::forward<V>(value));
    }
}

void MemoryPreferenceStore::SetInt(std::string_view key, int32_t value) {
    Put<int32_t>(key, value);
}
void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    Put<float>(key, value);
}
void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    Put<std::string>(key, value);
}

}  // namespace engine
