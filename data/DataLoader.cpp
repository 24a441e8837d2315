/*
 * Reads a whole file into memory and parses it as JSON, putting the path before either kind of
 * error.
 */
#include "data/DataLoader.h"

#include <fstream>
#include <sstream>

#include "engine/core/SceneLoader.h"

namespace data {

bool ReadJsonFile(const std::string& path, engine::Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open file";
        return false;
    }
    std::ostringstream text;
    // An empty file adds no text here, so the parser receives an empty string and judges it.
    text << in.rdbuf();
    std::string parseError;
    if (!engine::SceneLoader::ParseJson(text.str(), out, parseError)) {
        error = path + ": " + parseError;
        return false;
    }
    return true;
}

std::string DataAssetPath(const std::string& assetRoot, const std::string& name) {
    return assetRoot + "/data/" + name + ".json";
}

}  // namespace data
