/*
 * Builds a repeatable world from fixed formulas and advances it a sixtieth of a second at a time.
 * The constructor fills the model library and the world, then runs one frame so that callers start
 * from a warm scene. Each later frame places the walkers, ticks the world and gathers it into the
 * render list, in that order, so the list is built from the positions just set.
 */
#pragma once
// The benchmarks' busy frame: 500 objects (single shapes and four-part
// composites) and 60 characters, half of them walking. The GL-free frame
// benchmark and the window build's own one draw the same scene.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderList.h"

namespace benchscene {

using engine::Vector3;

struct BusyScene {
    engine::World world;
    engine::ModelLibrary library;
    // Points into objects held by the world, so an entry is good only while its object lives.
    std::vector<engine::Transform*> walkers;
    engine::RenderList list;
    float time = 0;

    BusyScene(int objects, int characters) {
        std::string error;
        library.LoadJson(R"({ "models": { "machine": { "parts": [
            { "shape": "roundedBox", "pos": [0, 0.5, 0], "scale": [1.2, 1, 1] },
            { "shape": "box", "pos": [0, 1.02, 0], "scale": [1.1, 0.04, 0.9], "color": "#8d949f" },
            { "shape": "cylinder", "pos": [0.3, 1.1, 0.3], "scale": 0.2, "color": "#2f323a" },
            { "shape": "sphere", "pos": [-0.3, 1.1, 0.3], "scale": 0.2, "color": "#ff6b5e" } ] } } })",
                         "bench", error);
        engine::Object* cam = world.CreateObject("Camera");
        cam->transform.SetPosition({-6, 30, -26});
        cam->transform.SetEulerAngles({50, 15, 0});
        cam->AddComponent<engine::Camera>();
        world.CreateObject("Sun")->AddComponent<engine::Light>();
        auto* floor = world.CreateObject("Floor")->AddComponent<engine::MeshRenderer>();
        floor->model = "plane";
        floor->scale = {60, 1, 60};
        const char* models[] = {"box", "roundedBox", "cylinder", "sphere", "capsule", "cone", "machine"};
        for (int i = 0; i < objects; ++i) {
            engine::Object* o = world.CreateObject("Prop" + std::to_string(i));
            // Rows of 23, 1.6 apart, starting at -18. Object 25 is column 2 of row 1, so x is
            // -14.8 and z is -16.4.
            o->transform.SetPosition(
                {static_cast<float>(i % 23) * 1.6f - 18, 0.5f, static_cast<float>(i / 23) * 1.6f - 18});
            auto* r = o->AddComponent<engine::MeshRenderer>();
            // The seventh name is the composite loaded above; with 500 objects, 71 of them use it.
            r->model = models[i % 7];
            r->color = engine::Color(0.3f + 0.1f * static_cast<float>(i % 7), 0.6f, 0.8f, 1);
            r->outline = i % 50 == 0;
        }
        const char* poses[] = {"Walk", "Carry", "Sit", "Eat", "Dance", "Idle"};
        for (int i = 0; i < characters; ++i) {
            engine::Object* o = world.CreateObject("Guy" + std::to_string(i));
            auto* c = o->AddComponent<engine::CharacterModel>();
            // Odd values of i give 1, 3 or 5 for i % 6, so the standing characters take Carry, Eat
            // or Idle.
            c->pose = i % 2 ? poses[i % 6] : "";  // the even ones walk because they move
            o->transform.SetPosition(
                {static_cast<float>(i % 10) * 3 - 15, 0, static_cast<float>(i / 10) * 3 - 9});
            if (i % 2 == 0) walkers.push_back(&o->transform);
        }
        Frame();  // everything awake and started
    }

    void Frame() {
        time += 1 / 60.0f;
        for (size_t i = 0; i < walkers.size(); ++i) {
            // The index shifts the phase by one radian per walker, so they do not move in step.
            // Each circles at radius 4 around its own centre, at x = i - 15, which replaces the
            // position the constructor gave it.
            const float a = time + static_cast<float>(i);
            walkers[i]->SetPosition({std::cos(a) * 4 + static_cast<float>(i) - 15, 0, std::sin(a) * 4});
        }
        world.Tick(1 / 60.0f);
        list.Build(world, {540, 960}, library);
    }
};

}  // namespace benchscene
