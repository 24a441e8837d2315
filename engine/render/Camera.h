#pragma once
// The view the renderer draws. The camera looks along its transform's
// forward (+z) with its up (+y), and the view is left-handed: +x of the
// camera is the right of the screen. The scene's camera object sets the
// fixed three-quarter view by its position and rotation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
};

class Camera : public Component {
    SS_COMPONENT(Camera)
  public:
    bool orthographic = false;
    float fieldOfView = 40;  // vertical, degrees
    // Vertical degrees on a screen wider than tall; 0 keeps fieldOfView. A wide
    // screen shows far more across, so a narrower angle keeps things as large.
    float wideFieldOfView = 0;
    float orthographicSize = 8;  // half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 200;
    Color backgroundColor{0.55f, 0.78f, 0.92f, 1};
    int depth = 0;  // the enabled camera with the highest depth is the main one

    void Fields(FieldVisitor& v) override {
        v("orthographic", orthographic);
        v("fieldOfView", fieldOfView);
        v("wideFieldOfView", wideFieldOfView);
        v("orthographicSize", orthographicSize);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("backgroundColor", backgroundColor);
        v("depth", depth);
    }

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;
    // World point to screen pixels (origin top-left, y down, as the UI has it);
    // `depth` is the normalised depth in [-1, 1]. False when the point is behind
    // the camera or outside the near/far range.
    bool WorldToScreenPoint(const Vector3& world, const Vector2& viewport, Vector2& screen,
                            float* depth = nullptr) const;
    // The ray from the camera through a screen pixel, for taps on the floor.
    Ray ScreenPointToRay(const Vector2& screen, const Vector2& viewport) const;

    // The highest-depth enabled camera of `world` (first enabled on ties), or null.
    static Camera* Main(const World& world);
    ~Camera() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
