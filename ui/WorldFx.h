#pragma once
// Effects in the world, not on the HUD: a burst where a station is built or
// upgraded, taken from the object pool and given back when it has played, and
// the small motion pieces effect templates are made of.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "foundation/ContextConnection.h"
#include "stations/MapEconomy.h"

// Spawns the world effect template; the session's one, found in the context.
class GameFXController : public engine::Component {
    SS_COMPONENT(GameFXController)
  public:
    std::string templateFx;  // prefab of the effect

    void Fields(engine::FieldVisitor& v) override { v("templateFx", templateFx); }
    // The effect at `pos` (world), under `parent` when given (keeping its place); null without a template.
    engine::Object* GetFX(const engine::Vector3& pos, engine::Transform* parent = nullptr);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Each map's economy comes and goes with its map: the finished slots of the one loaded now.
    const MapEconomy* watched_ = nullptr;
    ContextConnection<MapEconomy, Station*, bool> slotWatch_;
};

// Gives its object back (to the pool it came from, else just switches it off)
// `timeExist` seconds after each time it is enabled.
class FXAutoDisable : public engine::Component {
    SS_COMPONENT(FXAutoDisable)
  public:
    float timeExist = 1;
    int id = 0;

    void Fields(engine::FieldVisitor& v) override {
        v("timeExist", timeExist);
        v("id", id);
    }

  protected:
    void OnEnable() override { left_ = timeExist; }
    void Update() override;

  private:
    float left_ = 0;
};

// Moves to and fro between where it starts and `moveDistance` from there, on real time.
class MovingObject : public engine::Component {
    SS_COMPONENT(MovingObject)
  public:
    engine::Vector3 moveDistance{0, 1, 0};
    float speed = 1;  // units per second
    engine::Vector3 startPos{0}, endPos{0};
    bool back = false;
    bool isLocal = true;
    bool initWhenEnable = true;

    void Fields(engine::FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    void Init();
    bool initialised_ = false;
};

// Spins by `rotateSpeed` degrees a second about each axis.
class RotateObject : public engine::Component {
    SS_COMPONENT(RotateObject)
  public:
    engine::Vector3 rotateSpeed{0, 90, 0};
    engine::Vector3 currentRot{0};

    void Fields(engine::FieldVisitor& v) override {
        v("rotateSpeed", rotateSpeed);
        v("currentRot", currentRot);
    }

  protected:
    void Update() override;
};
