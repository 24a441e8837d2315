#pragma once
// The photo booth: one customer's picture at a time. A photographer stationed at
// the booth (`staff` shown) or, without one, the player standing in its zone works
// for `timeToProcess`; the customer is then released and the booth is paid the
// map's tip. A booth that uses film takes three pictures a roll and reloads from
// the rolls delivered to its first pool: once none is waiting, it sends staff to
// the film store of its area for more (the player may carry them too).
#include "engine/core/Sequence.h"
#include "stations/Station.h"

namespace engine {
class WorldLabel;
}

class PhotoBooth : public Station {
    SS_COMPONENT(PhotoBooth)
  public:
    static constexpr int kMaxCountCustomer = 5;
    static constexpr int kPicturesPerFilm = 3;
    static constexpr float kRearrangeTime = 0.16f;

    Carrier* currentCustomer = nullptr;
    bool Fillable = false;  // uses film
    int currentPicLeft = 0;
    engine::WorldLabel* spriteProgress = nullptr;  // the ring fills as the photo is taken
    engine::Object* staff = nullptr;               // the photographer, shown when the booth has one
    engine::Object* filmZone = nullptr;            // where film is put down: shown only on a film booth
    bool isRecharging = false;
    float timeRecharge = 0.5f;
    float TimeInterval = 0;  // worked on the current photo
    int photosTaken = 0;     // since the map loaded, for reports and tests
    JobHandle filmDelivery;  // staff bringing rolls from the film store

    void Fields(engine::FieldVisitor& v) override;

    bool CanMoveTo(Carrier* bot) override;
    bool CanMoveTo(UnitType unitType) override;
    void CallBackWorking(Carrier* bot) override;
    // The player at the booth works it (when no photographer does); nothing is handed out.
    bool CanGetItem(const Carrier& caller) override;
    using Station::CanGetItem;
    bool IsRefillable(EItemId id) override { return Fillable && Station::IsRefillable(id); }
    void OnJobEnded(JobHandle job) override;
    void CompleteTakePhoto();
    bool HasPhotographer() const;
    // A customer waits and there is film for the picture.
    bool CanShoot() const { return currentCustomer && (!Fillable || currentPicLeft > 0); }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Work(float seconds);
    int CustomersCounted() const;
    engine::Sequence ReloadFilm();
    void RearrangeItem();
    // Asks for rolls while none waits and no delivery is on its way.
    void OrderFilm();
};
