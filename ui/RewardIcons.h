#pragma once
// The sprite a reward shows: a skin's or vehicle's from the skins' owner, a
// currency's from the wallet, or the HUD's own currency sprite when the
// wallet names none.
#include <string>

#include "data/GameEnums.h"
#include "data/StringFormats.h"
#include "engine/core/Component.h"
#include "foundation/Wallet.h"
#include "player/PlayerSkinManager.h"

inline std::string RewardSprite(const engine::Component& from, RewardType type, int id) {
    if (type == RewardType::Skin || type == RewardType::Vehicle) {
        const PlayerSkinManager* skins = from.Find<PlayerSkinManager>();
        std::string icon = skins ? skins->GetRewardIcon(type, id) : std::string();
        return icon.empty() ? std::string("star") : icon;
    }
    const Wallet* wallet = from.Find<Wallet>();
    std::string icon = wallet ? wallet->GetRewardIcon(static_cast<int>(type), id) : std::string();
    if (!icon.empty()) return icon;
    switch (type) {
        case RewardType::Money:
            return "coin";
        case RewardType::Gem:
            return "gem";
        case RewardType::TokenTalent:
            return "token";
        case RewardType::Skin:
        case RewardType::Vehicle:
            break;
    }
    return {};
}

// What a reward's count reads: the short number, or nothing for a skin or a vehicle.
inline std::string RewardCountText(RewardType type, int count) {
    if (type == RewardType::Skin || type == RewardType::Vehicle) return {};
    return StringFormats::ShortNumberText(count);
}
