/*
 * Checks how a camera maps world points to pixels and back, and which camera a world treats as its
 * main one. The parameterised tests run once for each projection on a camera that SetUp puts in a
 * fresh world, on a portrait viewport with its middle at (270, 480). The plain tests build their
 * own world to cover the separate angle for wide screens, the choice by depth and active state,
 * and components filled from scene JSON.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::TestWithParam<bool> {
  protected:
    // Runs before each test body, so camera_ is set by then. The parameter is the orthographic
    // flag: false runs the test in perspective, true in orthographic.
    void SetUp() override {
        Object* o = world_.CreateObject("Camera");
        camera_ = o->AddComponent<Camera>();
        camera_->orthographic = GetParam();
    }
    World world_;
    Camera* camera_ = nullptr;
    const Vector2 viewport_{540, 960};
};

// Looking along +z with +y up, +x is on the right of the screen and +y on
// top (smaller pixel y), with either projection.
TEST_P(CameraTest, LeftHandedViewPutsPlusXOnTheRight) {
    Vector2 centre, right, up;
    // The camera has not been moved, so a point straight ahead on z must land in the middle of the
    // viewport: 540 / 2 = 270 and 960 / 2 = 480.
    ASSERT_TRUE(camera_->WorldToScreenPoint({0, 0, 10}, viewport_, centre));
    ASSERT_TRUE(camera_->WorldToScreenPoint({2, 0, 10}, viewport_, right));
    ASSERT_TRUE(camera_->WorldToScreenPoint({0, 2, 10}, viewport_, up));
    EXPECT_NEAR(centre.x, 270, 1e-3f);
    EXPECT_NEAR(centre.y, 480, 1e-3f);
    EXPECT_GT(right.x, centre.x + 10);
    EXPECT_NEAR(right.y, centre.y, 1e-3f);
    EXPECT_LT(up.y, centre.y - 10);
}

// The same holds for a turned three-quarter camera: its own right is screen right.
TEST_P(CameraTest, TurnedCameraKeepsItsRightOnScreenRight) {
    camera_->transform().SetPosition({0, 12, -10});
    camera_->transform().SetEulerAngles({50, 30, 0});
    // A point along the camera's own forward axis stays in the middle of the screen however the
    // camera is turned, so it serves as the reference for the step to the right.
    const Vector3 ahead = camera_->transform().position() + camera_->transform().forward() * 15.0f;
    Vector2 a, b;
    ASSERT_TRUE(camera_->WorldToScreenPoint(ahead, viewport_, a));
    ASSERT_TRUE(camera_->WorldToScreenPoint(ahead + camera_->transform().right(), viewport_, b));
    EXPECT_NEAR(a.x, 270, 1e-2f);
    EXPECT_GT(b.x, a.x + 10);
}

TEST_P(CameraTest, PointsBehindDoNotProject) {
    Vector2 s;
    // The orthographic case matters here: x and y alone would still give a screen position, so the
    // depth has to be what rejects the point.
    EXPECT_FALSE(camera_->WorldToScreenPoint({0, 0, -5}, viewport_, s));
}

TEST_P(CameraTest, ScreenRayGoesBackThroughTheProjectedPoint) {
    camera_->transform().SetPosition({1, 10, -8});
    camera_->transform().SetEulerAngles({45, -20, 0});
    const Vector3 target(3, 0, 4);
    Vector2 s;
    ASSERT_TRUE(camera_->WorldToScreenPoint(target, viewport_, s));
    const Ray ray = camera_->ScreenPointToRay(s, viewport_);
    // The distance along the ray to the spot nearest the target. This holds for a unit direction
    // only, so a ray that is not normalised would miss the target below and fail as well.
    const float t = glm::dot(target - ray.origin, ray.direction);
    EXPECT_LT(glm::length(ray.origin + ray.direction * t - target), 1e-3f);
}

// The generator turns the flag into the name shown in test listings, so a failure tells which
// projection broke.
INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

// A wide screen may take a narrower vertical angle, so the scene is not shrunk to
// fit its height; a tall one keeps the usual angle.
TEST(CameraWide, AWideScreenUsesItsOwnAngleAndATallOneTheUsualOne) {
    World world;
    Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->fieldOfView = 54;
    camera->wideFieldOfView = 40;
    const Vector3 point{0, 3, 10};
    // Measures how far above the middle the point appears. Pixel y grows downwards, so centre
    // minus up is positive, and dividing by the viewport height makes screens of different sizes
    // comparable.
    auto height = [&](Vector2 viewport) {
        Vector2 centre, up;
        EXPECT_TRUE(camera->WorldToScreenPoint({0, 0, 10}, viewport, centre));
        EXPECT_TRUE(camera->WorldToScreenPoint(point, viewport, up));
        return (centre.y - up.y) / viewport.y;  // as a share of the screen's height
    };
    const float tall = height({540, 960}), wide = height({1280, 720});
    // At depth 10 half the view is 10 * tan(27°), about 5.10 high, so a point 3 up covers 3 / 5.10
    // of the upper half, about 0.29 of the screen. With the 40 degree wide angle half the view is
    // about 3.64, which gives about 0.41.
    EXPECT_NEAR(tall, 0.5f * 3 / (10 * std::tan(glm::radians(27.0f))), 1e-3f);
    EXPECT_NEAR(wide, 0.5f * 3 / (10 * std::tan(glm::radians(20.0f))), 1e-3f);
    // Zero switches the wide angle off, so the wide screen falls back to fieldOfView and matches
    // the tall one.
    camera->wideFieldOfView = 0;
    EXPECT_NEAR(height({1280, 720}), tall, 1e-3f);
}

TEST(CameraMain, HighestDepthWinsAndDisabledCamerasDoNotCount) {
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);
    auto* a = world.CreateObject("A")->AddComponent<Camera>();
    auto* b = world.CreateObject("B")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), a);  // first enabled on a tie
    b->depth = 2;
    EXPECT_EQ(Camera::Main(world), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(world), a);
    // b is still inactive at this point, so its higher depth does not help it, and with a
    // destroyed no camera is left to return.
    world.DestroyImmediate(a->gameObject());
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST(RenderComponents, SceneFilesSetTheirFields) {
    // The component types have to be registered before the scene is loaded, because the JSON
    // refers to them by name.
    RegisterRenderComponents();
    World world;
    std::string error;
    ASSERT_TRUE(world.LoadSceneFromJson("S", R"({ "scene": "S", "objects": [
        { "name": "Cam", "components": { "Camera": { "orthographic": true, "orthographicSize": 5,
                                                      "backgroundColor": "#102030" } } },
        { "name": "Guy", "components": { "CharacterModel": { "pose": "Sit", "hat": "chef", "hair": "bun" } } },
        { "name": "Tag", "components": { "WorldLabel": { "kind": "PriceTag", "text": "1.2K", "icon": "coin" } } },
        { "name": "Box", "components": { "MeshRenderer": { "model": "fryer", "outline": true, "scale": [1, 2, 1] } } },
        { "name": "Sun", "components": { "Light": { "direction": [0, -1, 1], "intensity": 0.7 } } } ] })",
                                        &error))
        << error;
    ASSERT_NE(Camera::Main(world), nullptr);
    EXPECT_TRUE(Camera::Main(world)->orthographic);
    // The green byte of "#102030" is 0x20, that is 32 / 255 or about 0.125, which shows that the
    // channels are read in red, green, blue order.
    EXPECT_NEAR(Camera::Main(world)->backgroundColor.g, 0x20 / 255.0f, 1e-3f);
}

}  // namespace
