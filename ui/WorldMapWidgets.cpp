/*
 * Pays money into the wallet once its icons have flown across the HUD, or straight away when there
 * is no HUD effect to fly them.
 */
#include "ui/WorldMapWidgets.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Wallet.h"
#include "ui/HudRewardFx.h"

namespace worldmap {

void FlyMoneyThenPay(engine::Context& context, engine::Transform* from, engine::Transform* to, int amount) {
    Wallet* rm = context.Get<Wallet>();
    if (!rm || amount <= 0) return;
    // Comes before the choice of path, so both the direct payment and the flight end in
    // ChangeMoney for an amount already presaved.
    rm->PresaveMoney(amount);
    HudRewardFx* fx = context.Get<HudRewardFx>();
    if (!fx) {
        rm->ChangeMoney(amount, true);
        return;
    }
    const engine::Vector3 a =
        from ? fx->CanvasPointOf(engine::RectOf(from->gameObject())) : engine::Vector3{};
    const engine::Vector3 b = to ? fx->CanvasPointOf(engine::RectOf(to->gameObject())) : engine::Vector3{};
    engine::Context* ctx = &context;
    fx->CallSequenceSpawnItem(rm->SpriteMoney.empty() ? "coin" : rm->SpriteMoney, amount, b, a,
                              [ctx, amount] {
                                  // The wallet is looked up again on landing rather than kept from
                                  // the start of the flight.
                                  if (auto* wallet = ctx->Get<Wallet>()) wallet->ChangeMoney(amount, true);
                              });
}

}  // namespace worldmap
