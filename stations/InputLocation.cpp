/*
 * Keeps a first-come queue of bots without owning them. Order in the list is the place in line,
 * and a bot appears at most once when added through AddBot.
 */
#include "stations/InputLocation.h"

#include <algorithm>

void InputLocation::AddBot(Carrier* bot) {
    if (!bot || Contains(bot)) return;
    listBot.push_back(bot);
}

bool InputLocation::RemoveBot(Carrier* bot) {
    auto it = std::find(listBot.begin(), listBot.end(), bot);
    if (it == listBot.end()) return false;
    // Everyone behind moves up: removing index 0 makes the old index 1 the head.
    listBot.erase(it);
    return true;
}

bool InputLocation::Contains(const Carrier* bot) const {
    return IndexOf(bot) >= 0;
}

int InputLocation::IndexOf(const Carrier* bot) const {
    for (size_t i = 0; i < listBot.size(); ++i)
        if (listBot[i] == bot) return static_cast<int>(i);
    return -1;
}

void InputLocation::OnDestroy() {
    listBot.clear();
}
