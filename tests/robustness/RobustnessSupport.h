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

#include "support/TestFiles.h"

namespace robust {
namespace fs = std::filesystem;

inline std::string Fixtures() {
    return testfiles::FixtureDir("robustness");
}

class TempDir {
  public:
    TempDir() {
        char name[] = "/tmp/ss-robust-XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

inline std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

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
