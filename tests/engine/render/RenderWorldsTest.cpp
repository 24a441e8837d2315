// What a world shows and what its player presses are that world's alone: its
// main camera, its lights and renderers, its characters' pose source, its
// input.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/InputState.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderList.h"
#include "engine/render/WorldLabel.h"

using namespace engine;

TEST(RenderOfTwoWorlds, EachWorldDrawsOnlyWhatItHolds) {
    World shown, other;
    Object* cam = shown.CreateObject("Camera");
    cam->transform.SetPosition({0, 10, -10});
    cam->transform.SetEulerAngles({45, 0, 0});
    cam->AddComponent<Camera>();
    shown.CreateObject("Sun")->AddComponent<Light>();
    shown.CreateObject("Box")->AddComponent<MeshRenderer>();
    other.CreateObject("Box")->AddComponent<MeshRenderer>();
    other.CreateObject("Box")->AddComponent<MeshRenderer>();
    other.CreateObject("Guy")->AddComponent<CharacterModel>();
    other.CreateObject("Tag")->AddComponent<WorldLabel>();

    EXPECT_EQ(Camera::Main(other), nullptr) << "a camera in one world is no other world's main camera";
    EXPECT_EQ(Light::Main(other), nullptr);
    EXPECT_EQ(MeshRenderer::Enabled(shown).size(), 1u);
    EXPECT_EQ(MeshRenderer::Enabled(other).size(), 2u);
    EXPECT_TRUE(CharacterModel::Enabled(shown).empty());
    EXPECT_TRUE(WorldLabel::Enabled(shown).empty());

    const ModelLibrary library;
    RenderList list;
    list.Build(shown, {540, 960}, library);
    EXPECT_TRUE(list.hasCamera);
    EXPECT_EQ(list.OpaqueCount(Primitive::Box), 1u);
    EXPECT_TRUE(list.labels.empty());
    list.Build(other, {540, 960}, library);
    EXPECT_FALSE(list.hasCamera) << "the other world has no camera, so nothing is drawn";
}

TEST(RenderOfTwoWorlds, APoseSourceServesOnlyItsOwnWorldsCharacters) {
    World connected, plain;
    auto* a = connected.CreateObject("Guy")->AddComponent<CharacterModel>();
    auto* b = plain.CreateObject("Guy")->AddComponent<CharacterModel>();
    a->pose = b->pose = "Sit";
    CharacterModel::SetPoseSource(connected, [](const Object&) -> std::string_view { return "Dance"; });
    EXPECT_EQ(a->CurrentPose(), "Dance");
    EXPECT_EQ(b->CurrentPose(), "Sit");
}

TEST(RenderOfTwoWorlds, EachWorldReadsItsOwnInput) {
    World steered, untouched;
    steered.input().horizontal = 1;
    steered.input().backPressed = true;
    steered.Tick(1 / 60.f);
    untouched.Tick(1 / 60.f);
    EXPECT_EQ(untouched.input().horizontal, 0);
    EXPECT_FALSE(untouched.input().ConsumeBack());
    EXPECT_TRUE(steered.input().ConsumeBack());
}
