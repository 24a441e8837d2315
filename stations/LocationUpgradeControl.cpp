#include "stations/LocationUpgradeControl.h"

#include "stations/Location.h"

void LocationUpgradeControl::Fields(engine::FieldVisitor& v) {
    v("myLocation", myLocation);
    v("indexCurrentBuff", indexCurrentBuff);
    v("upgradeInputPlace", upgradeInputPlace);
}

void LocationUpgradeControl::Awake() {
    if (!myLocation) myLocation = GetComponent<Location>();
    if (myLocation && !upgradeInputPlace.listTransformINput.empty())
        myLocation->BuildItemPools(upgradeInputPlace.listTransformINput[0].transformInput);
}

void LocationUpgradeControl::ApplyInputPlaces(int level) {
    if (!myLocation || level < 0 || level >= static_cast<int>(upgradeInputPlace.listTransformINput.size()))
        return;
    const std::vector<engine::Transform*>& anchors =
        upgradeInputPlace.listTransformINput[static_cast<size_t>(level)].transformInput;
    for (size_t j = 0; j < myLocation->itemPool.size() && j < anchors.size(); ++j)
        myLocation->itemPool[j].placeInput = anchors[j];
}
