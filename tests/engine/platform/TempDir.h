/*
 * Reads and writes whole files for the platform tests and brings the shared TempDir into their
 * namespace.
 */
#pragma once
// A fresh data folder per test, removed afterwards.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace platformtest {

using testfiles::TempDir;

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A newline at the end adds no empty line: "a\nb\n" gives two lines.
inline std::vector<std::string> ReadLines(const std::filesystem::path& p) {
    std::vector<std::string> lines;
    std::istringstream in(ReadText(p));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The parent folders come first, since ofstream creates none; an existing file is replaced.
inline void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace platformtest
