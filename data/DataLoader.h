#pragma once
// Reads a data asset (a record with Fields) from a JSON file. Every problem is
// reported once, naming the file and the field ("assets/data/MapData.json:
// mapConfigs[0].nameScreenMap: required field missing"); on failure the record
// is left as it was.
#include <string>

#include "engine/core/AssetName.h"
#include "engine/core/Fields.h"

namespace data {

// Reads and parses the file; false with `error` set when it cannot be read or is not JSON.
bool ReadJsonFile(const std::string& path, engine::Json& out, std::string& error);

// The usual place of a data asset: <assetRoot>/data/<name>.json.
std::string DataAssetPath(const std::string& assetRoot, const std::string& name);

// Fills `out` from an already parsed document; `file` names it in errors.
template <class T>
bool ReadDataAsset(const engine::Json& doc, const std::string& file, T& out, std::string& error) {
    if (!doc.is_object()) {
        error = file + ": expected an object";
        return false;
    }
    T record{};
    engine::FieldContext ctx;
    ctx.file = file;
    engine::FieldVisitor v(doc, ctx, "");
    record.Fields(v);
    v.ReportUnclaimed();
    if (!ctx.errors.empty()) {
        error = ctx.Describe();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }
    out = std::move(record);
    return true;
}

template <class T>
bool LoadDataAsset(const std::string& path, T& out, std::string& error) {
    engine::Json doc;
    if (!ReadJsonFile(path, doc, error)) return false;
    return ReadDataAsset(doc, path, out, error);
}

// Reads the data asset called `name` (a data file names it: a plain path
// under <assetRoot>/data/, so one that climbs out is refused).
template <class T>
bool LoadNamedDataAsset(const std::string& assetRoot, const std::string& name, T& out, std::string& error) {
    if (!engine::IsAssetName(name)) {
        error = "bad data asset name '" + name + "' (data assets are named by their path under data/)";
        return false;
    }
    return LoadDataAsset(DataAssetPath(assetRoot, name), out, error);
}

}  // namespace data
