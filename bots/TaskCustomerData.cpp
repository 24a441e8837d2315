/*
 * Fills the activity list through a scratch record; the list is emptied first, so a failed load
 * leaves it empty.
 */
#include "bots/TaskCustomerData.h"

#include "data/DataLoader.h"

bool TaskCustomerData::Load(const std::string& assetRoot, const std::string& name, std::string& error) {
    data.clear();
    TaskCustomerData read;
    if (!data::LoadNamedDataAsset(assetRoot, name, read, error)) return false;
    data = std::move(read.data);
    return true;
}
