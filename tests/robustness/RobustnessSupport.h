#pragma once
// A scratch folder, whole-file reads and writes, and the one-line check every
// bad-input message must pass.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "support/TempDir.h"
#include "support/TestFiles.h"

namespace robust {
namespace fs = std::filesystem;

inline std::string Fixtures() {
    return testfiles::FixtureDir("robustness");
}

using testfiles::ReadBytes;
using testfiles::TempDir;
using testfiles::WriteBytes;

inline size_t Occurrences(const std::string& text, const std::string& part) {
    if (part.empty()) return 0;
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

inline bool OneLine(const std::string& message) {
    return !message.empty() && std::count(message.begin(), message.end(), '\n') == 0;
}

}  // namespace robust
