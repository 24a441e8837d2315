#pragma once
// A station's build slot on the floor. While the player stands on its paid
// face, money flows in a little at a time until the price is paid and the
// station takes its next level; what is paid is stored, so stepping off (or
// closing the game) keeps it. The free face is a timed offer taken by
// standing on it and watching an advert; the locked face only shows which
// funding level opens it.
#include <string>

#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Sequence.h"
#include "engine/core/Signal.h"
#include "foundation/ContextConnection.h"
#include "foundation/RewardedAdvert.h"
#include "foundation/StringTable.h"

class LocationUpgradeControl;

namespace engine {
class BoxCollider;
class Collider;
class WorldLabel;
}  // namespace engine

class UpgradeLocationSlot : public engine::Component {
    SS_COMPONENT(UpgradeLocationSlot)
  public:
    static constexpr float kPaymentTick = 0.1f;  // seconds between payments while money flows
    // The free offer was taken for a watched advert (the advert log may listen; nothing does yet).
    engine::Signal<RewardAdFeature> rewardedAdWatched;

    bool isTransfer = false;
    engine::BoxCollider* boxCollider = nullptr;
    float WaitBeforeTransfer = 0.3f;
    LocationUpgradeControl* myUpgradeControl = nullptr;
    int Price = 0;
    int TransferRate = 1;
    engine::WorldLabel* PriceText = nullptr;
    engine::WorldLabel* desc = nullptr;
    engine::WorldLabel* descWhenFree = nullptr;
    engine::WorldLabel* iconImage = nullptr;
    engine::Transform* contactObj = nullptr;
    engine::WorldLabel* spriteProgress = nullptr;
    float progressArc = 0;  // the ring's "_Arc1" in degrees
    float RightRotation = 0;
    float countStayFree = 0;
    bool count = false;
    int currMoney = 0;
    bool isFree = false;
    engine::Object* FreeOption = nullptr;
    engine::Object* PaidOption = nullptr;
    engine::Object* ExpandingZoneReq = nullptr;
    engine::WorldLabel* RequiredLevel = nullptr;
    float CountFreeTime = 0;
    bool expandZone = false;
    int _levelRequired = -1;

    void Fields(engine::FieldVisitor& v) override;

    void EnableExpandingZone(int level);
    void StartUpgradeFree();
    void StartUpgradeNormal();
    void CancelTransfer();
    void ShowPrice();
    // "Unlock" with the unlock icon for a first build, else "Upgrade"; the free face copies it.
    void SetLabel(bool firstBuild);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static bool IsPlayer(const engine::Collider* other);
    engine::Sequence TransferMoney(float delay);
    // One payment: false when the player had nothing to give.
    bool PayOnce();
    void SpawnFlyingMoney() const;
    void Complete();
    void OfferAdvert();
    void FreeTaken();
    void ShowFaces(bool free, bool paid, bool locked);
    void SetColliderOn(bool on);

    engine::SequenceHandle pending_;
    RewardClaim advertClaim_ = 0;  // the free offer's advert, forfeited if the slot goes first
    int labelled_ = -1;            // the label shown: 1 first build, 0 upgrade, -1 none yet
    ContextConnection<StringTable> languageWatch_;
};
