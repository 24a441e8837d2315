#include "stations/InputLocation.h"

#include <algorithm>

void InputLocation::AddBot(BotController* bot) {
    if (!bot || Contains(bot)) return;
    listBot.push_back(bot);
}

bool InputLocation::RemoveBot(BotController* bot) {
    auto it = std::find(listBot.begin(), listBot.end(), bot);
    if (it == listBot.end()) return false;
    listBot.erase(it);
    return true;
}

bool InputLocation::Contains(const BotController* bot) const {
    return IndexOf(bot) >= 0;
}

int InputLocation::IndexOf(const BotController* bot) const {
    for (size_t i = 0; i < listBot.size(); ++i)
        if (listBot[i] == bot) return static_cast<int>(i);
    return -1;
}

void InputLocation::OnDestroy() {
    listBot.clear();
}
