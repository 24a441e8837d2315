#pragma once
// Where the game tests' fixtures and the shipped assets live, and reading a file whole.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace testfiles {

// <fixtures>/<folder>: SS_TEST_ASSETS when CTest sets it, else the source tree's.
inline std::string FixtureDir(const std::string& folder) {
    const char* root = std::getenv("SS_TEST_ASSETS");
    return std::string(root ? root : "tests/fixtures") + "/" + folder;
}

// The shipped assets: SS_ASSETS when CTest sets it, else the source tree's.
inline std::string ShippedAssets() {
    const char* root = std::getenv("SS_ASSETS");
    return root ? root : "assets";
}

// The file's text; empty when it cannot be read (the loader then says so).
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace testfiles
