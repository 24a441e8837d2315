#pragma once
// A box that robots walk around while the component is enabled: stations that
// appear and disappear carve the navmesh with it. The box is `center` / `size`
// in the object's frame, or, with `useColliders`, the bounds of the object's
// box colliders (its children's included) when it has any. Moving the object
// moves the obstacle.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavSystem;

class NavObstacle : public Component {
    SS_COMPONENT(NavObstacle)
  public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // x and z make the footprint
    bool useColliders = true;

    void Fields(FieldVisitor& v) override {
        v("center", center);
        v("size", size);
        v("useColliders", useColliders);
    }

    // The footprint in world space, as it is now.
    NavBox WorldBox() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    NavSystem* system_ = nullptr;
};

}  // namespace engine
