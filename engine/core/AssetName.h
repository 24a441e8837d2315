#pragma once
// Names of assets that come from data files (scenes, prefabs, data assets)
// are paths under their asset folder; one that climbs out ("../../x") or is
// absolute would read whatever file the data names.
#include <string_view>

namespace engine {

// A relative path of plain parts: not empty, not absolute, no "." or ".."
// part, no backslash, no empty part.
inline bool IsAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    size_t begin = 0;
    while (begin <= name.size()) {
        size_t end = name.find('/', begin);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(begin, end - begin);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos)
            return false;
        begin = end + 1;
    }
    return true;
}

}  // namespace engine
