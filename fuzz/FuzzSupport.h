#pragma once
// Shared by the fuzz targets: the input as text, quiet logs, and a check that
// stops the run (libFuzzer then keeps the input as a crash).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Loaders report every bad input; printing each one would slow the run to a crawl.
inline void Quiet() {
    static const bool once = [] {
        engine::Log::SetLevel(engine::LogLevel::Off);
        return true;
    }();
    (void)once;
}

[[noreturn]] inline void Fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

inline void Check(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) Fail(what, detail);
}

}  // namespace fuzz
