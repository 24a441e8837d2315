// Data assets: any text read as one of the game's records either fills it or
// is refused with a message naming the file, and a refused read leaves the
// record as it was. The first byte picks the record type.
#include <string>

#include "FuzzSupport.h"
#include "bots/TaskCustomerData.h"
#include "data/ConfigPrice.h"
#include "data/DataLoader.h"
#include "data/MapData.h"
#include "data/MapOrderItemData.h"
#include "data/ReconstructionGainData.h"
#include "data/UpgradeCostPreset.h"
#include "engine/core/SceneLoader.h"

namespace {

constexpr const char* kFile = "fuzz/asset.json";

template <class T>
T Read(const engine::Json& doc) {
    T record;
    std::string error;
    if (!data::ReadDataAsset(doc, kFile, record, error))
        fuzz::Check(error.rfind(kFile, 0) == 0, "a refusal does not name the file:", error);
    else
        fuzz::Check(error.empty(), "an accepted asset came with an error:", error);
    return record;
}

// Prices come straight from a designer's curve; every node must price without fault.
void PriceNodes(const UpgradeCostPreset& preset) {
    for (int n = 0; n < 64; ++n) (void)preset.CalculateCost(n);
    (void)preset.CalculateCost(2147483647);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const std::string text(fuzz::Text(data + 1, size - 1));
    engine::Json doc;
    std::string parseError;
    if (!engine::SceneLoader::ParseJson(text, doc, parseError)) return 0;
    switch (data[0] % 7) {
        case 0:
            Read<MapData>(doc);
            break;
        case 1:
            Read<ReconstructionGainData>(doc);
            break;
        case 2:
            Read<MapOrderItemData>(doc);
            break;
        case 3:
            Read<ConfigPrice>(doc);
            break;
        case 4:
            PriceNodes(Read<UpgradeCostPreset>(doc));
            break;
        case 5:
            Read<TaskCustomerData>(doc);
            break;
        default:
            Read<GeneralReward>(doc);
            break;
    }
    return 0;
}
