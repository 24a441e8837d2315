#include "engine/store/MemoryPreferenceStore.h"

#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

namespace {
template <class T>
constexpr const char* KindName() {
    if constexpr (std::is_same_v<T, int32_t>)
        return "a whole number";
    else if constexpr (std::is_same_v<T, float>)
        return "a number";
    else
        return "a text";
}
}  // namespace

template <class T>
const T* MemoryPreferenceStore::Held(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (const T* v = std::get_if<T>(&it->second)) return v;
    if (misread_.insert(std::string(key)).second)
        Log::Warning("Saved value \"", key, "\" is not ", KindName<T>(), "; it reads as absent");
    return nullptr;
}

// A key read as another kind than it was written yields the default, as the
// file store does.
int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t def) const {
    const int32_t* v = Held<int32_t>(key);
    return v ? *v : def;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float def) const {
    const float* v = Held<float>(key);
    return v ? *v : def;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view def) const {
    const std::string* v = Held<std::string>(key);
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
