/*
 * Checks how the objects of a world become the lists that a renderer draws. The fixture sets up a
 * camera, a library with a two-part model and one RenderList; a test adds objects, calls Build and
 * reads the result. Opaque parts are grouped by shape and detail level, while transparent parts,
 * outlines, shadows, see-through characters, textured overlays and labels each go to a list of
 * their own. Several tests build repeatedly on the same list, as happens frame after frame, so
 * leftovers from an earlier Build would show up as wrong counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CharacterModel.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderList.h"
#include "engine/render/WorldLabel.h"

using namespace engine;

namespace {

// Covers the ordinary opaque batches only, which lets later tests show that see-through or
// overlaid parts have left them.
size_t Count(const RenderList& l, Primitive p) {
    return l.OpaqueCount(p);
}
// Instances of a shape at whatever detail the list chose.
std::vector<InstanceData> Of(const std::array<std::vector<InstanceData>, kMeshCount>& a, Primitive p) {
    std::vector<InstanceData> out;
    for (int d = 0; d < kMeshDetailCount; ++d) {
        const auto& v = a[static_cast<size_t>(MeshIndex(p, static_cast<MeshDetail>(d)))];
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}
// Returns the batch in place and not a copy, so the reference should not be kept across another
// Build.
const std::vector<InstanceData>& Batch(const std::array<std::vector<InstanceData>, kMeshCount>& a,
                                       Primitive p, MeshDetail d = MeshDetail::Full) {
    return a[static_cast<size_t>(MeshIndex(p, d))];
}

class RenderListTest : public ::testing::Test {
  protected:
    // Registration and the model come before any object is made. The camera stands at (0, 10, -10)
    // and looks down at 45 degrees, straight at the origin, about 14.1 away. A failed ASSERT in
    // here makes GoogleTest skip the test body.
    void SetUp() override {
        RegisterRenderComponents();
        std::string error;
        ASSERT_TRUE(library_.LoadJson(R"({ "models": { "stall": { "parts": [
            { "shape": "box", "pos": [0, 0.5, 0], "scale": [2, 1, 1] },
            { "shape": "cylinder", "pos": [0, 1.5, 0], "scale": 0.5, "color": "#0000ff" } ] } } })",
                                      "test.json", error))
            << error;
        Object* cam = world_.CreateObject("Camera");
        cam->transform.SetPosition({0, 10, -10});
        cam->transform.SetEulerAngles({45, 0, 0});
        cam->AddComponent<Camera>();
    }
    // Returns the renderer so that a test can change its fields before Build reads them.
    MeshRenderer* Mesh(const char* name, const char* model, Vector3 pos) {
        Object* o = world_.CreateObject(name);
        o->transform.SetPosition(pos);
        auto* r = o->AddComponent<MeshRenderer>();
        r->model = model;
        return r;
    }
    void Build() { list_.Build(world_, {540, 960}, library_); }

    World world_;
    ModelLibrary library_;
    RenderList list_;
};

TEST_F(RenderListTest, CompositeModelsDrawEachPartInItsShapesBatch) {
    MeshRenderer* r = Mesh("Stall", "stall", {3, 0, 4});
    r->color = Color(1, 0, 0, 1);
    r->offset = {0, 1, 0};
    Build();
    ASSERT_TRUE(list_.hasCamera);
    ASSERT_EQ(Count(list_, Primitive::Box), 1u);
    ASSERT_EQ(Count(list_, Primitive::Cylinder), 1u);
    // Copied, not bound to a pointer or iterator, because the vector that Of returns is gone after
    // this line.
    const InstanceData box = Of(list_.opaque, Primitive::Box)[0];
    EXPECT_EQ(box.color, Color(1, 0, 0, 1));  // the renderer's colour
    EXPECT_NEAR(box.model[3].x, 3, 1e-5f);
    // The heights add up: 0 from the object, 1 from the offset and 0.5 from the part.
    EXPECT_NEAR(box.model[3].y, 1.5f, 1e-5f);  // object + offset + part
    EXPECT_NEAR(box.model[0].x, 2, 1e-5f);     // the part's scale
    EXPECT_EQ(Of(list_.opaque, Primitive::Cylinder)[0].color, Color(0, 0, 1, 1));
}

TEST_F(RenderListTest, PartsSmallOnScreenUseCoarserMeshes) {
    // The camera is about 14 m from the origin, 960 points tall at 40 degrees:
    // a metre there is about 93 points.
    Mesh("Ball", "sphere", {1, 0, 0})->scale = Vector3(1.0f);        // 93 points
    // At 93 points to the metre, a ball of 0.4 covers about 37 points, which falls in the medium
    // band.
    Mesh("Pebble", "sphere", {0, 0, 0})->scale = Vector3(0.4f);      // 37
    // Measured along the view direction it is (10 + 40) * 0.707, about 35.4 away, so a metre
    // shrinks to about 37 points and 0.6 of it to 22.
    Mesh("FarBall", "sphere", {0, 0, 30})->scale = Vector3(0.6f);    // 22 points, 35 m away
    Mesh("Crumb", "sphere", {0, 0, 0})->scale = Vector3(0.05f);      // 5
    // The longest side decides: judged by its width of 0.1 the pole would cover about 9 points and
    // get the coarsest mesh.
    Mesh("Pole", "capsule", {2, 0, 0})->scale = {0.1f, 0.5f, 0.1f};  // a metre tall: full
    Build();
    EXPECT_EQ(Batch(list_.opaque, Primitive::Sphere, MeshDetail::Full).size(), 1u);
    EXPECT_EQ(Batch(list_.opaque, Primitive::Sphere, MeshDetail::Medium).size(), 1u);
    EXPECT_EQ(Batch(list_.opaque, Primitive::Sphere, MeshDetail::Low).size(), 1u);
    EXPECT_EQ(Batch(list_.opaque, Primitive::Sphere, MeshDetail::Tiny).size(), 1u);
    EXPECT_EQ(Batch(list_.opaque, Primitive::Capsule, MeshDetail::Full).size(), 1u);
}

TEST_F(RenderListTest, InactiveDisabledAndUnknownModelsDrawNothing) {
    Mesh("Hidden", "box", {0, 0, 0})->gameObject()->SetActive(false);
    Mesh("Off", "box", {0, 0, 0})->SetEnabled(false);
    // Capture has to be on before the first Build, which is where the unknown name is reported.
    Log::CaptureForTests(true);
    Mesh("Typo", "fryr", {0, 0, 0});
    Build();
    // The second Build stands for the next frame and must not report the name again.
    Build();
    EXPECT_EQ(list_.InstanceCount(), 0u);
    // The text is taken and capture switched off before the ASSERT below, which may leave the test
    // early and would otherwise keep capture on for later tests.
    const std::string log = Log::Captured();
    Log::CaptureForTests(false);
    const size_t first = log.find("fryr");
    ASSERT_NE(first, std::string::npos);
    // The search resumes after the 4 letters of the first match, so the message may hold the name
    // only once as well.
    EXPECT_EQ(log.find("fryr", first + 4), std::string::npos) << "reported once, not every frame";
}

TEST_F(RenderListTest, TransparentPartsGoFarToNearAndTiesKeepTheirOrder) {
    MeshRenderer* near = Mesh("Near", "sphere", {0, 0, 0});
    MeshRenderer* far = Mesh("Far", "sphere", {0, 0, 10});
    MeshRenderer* twinA = Mesh("TwinA", "box", {2, 0, 5});
    MeshRenderer* twinB = Mesh("TwinB", "box", {2, 0, 5});
    // An alpha below 1 is what moves these parts from the opaque batches to the transparent list.
    for (MeshRenderer* r : {near, far, twinA, twinB}) r->color.a = 0.5f;
    // The twins share one position, so their red values are the only way to tell them apart in the
    // list.
    twinA->color.r = 0.1f;
    twinB->color.r = 0.2f;
    // Repeated because the order of equal distances must be the same in each frame; if the twins
    // swapped places now and then, the blended picture would flicker.
    for (int frame = 0; frame < 3; ++frame) {
        Build();
        ASSERT_EQ(list_.transparent.size(), 4u);
        EXPECT_NEAR(list_.transparent[0].data.model[3].z, 10, 1e-5f);
        EXPECT_FLOAT_EQ(list_.transparent[1].data.color.r, 0.1f);  // gathered first, drawn first
        EXPECT_FLOAT_EQ(list_.transparent[2].data.color.r, 0.2f);
        EXPECT_NEAR(list_.transparent[3].data.model[3].z, 0, 1e-5f);
    }
    EXPECT_EQ(list_.InstanceCount(), 4u);
}

TEST_F(RenderListTest, OutlinesAddAnInflatedHullPerPart) {
    MeshRenderer* r = Mesh("Picked", "stall", {0, 0, 0});
    r->outline = true;
    r->outlineColor = Color(1, 1, 0, 1);
    r->outlineWidth = 0.08f;
    Build();
    // The stall has two parts, and each gets its own hull in the batch of its shape, in the
    // outline colour and not the part's own. The width travels with the instance in params.x.
    ASSERT_EQ(Of(list_.outlines, Primitive::Box).size(), 1u);
    ASSERT_EQ(Of(list_.outlines, Primitive::Cylinder).size(), 1u);
    EXPECT_EQ(Of(list_.outlines, Primitive::Box)[0].color, Color(1, 1, 0, 1));
    EXPECT_FLOAT_EQ(Of(list_.outlines, Primitive::Box)[0].params.x, 0.08f);
}

TEST_F(RenderListTest, BlobShadowsSitOnTheFloorUnderWhatCastsThem) {
    // Half of its height of 1 puts the underside at y = 0, right on the floor.
    Mesh("Crate", "box", {2, 0.5f, 3})->scale = {2, 1, 1};
    Mesh("Floor", "plane", {0, 0, 0})->scale = {20, 1, 20};  // flat: casts none
    Mesh("Glass", "box", {0, 0.5f, 0})->castShadow = false;
    Mesh("Balloon", "sphere", {-3, 6, 0});  // too high to cast
    Build();
    // Of the four objects only the crate is left: the floor is flat, the glass has castShadow off
    // and the balloon hangs too high.
    ASSERT_EQ(list_.shadows.size(), 1u);
    const Matrix4& s = list_.shadows[0].model;
    EXPECT_NEAR(s[3].x, 2, 1e-5f);
    EXPECT_NEAR(s[3].z, 3, 1e-5f);
    // The blob lies just above the ground; at exactly 0 it would share a plane with the floor and
    // the two would fight over the same pixels.
    EXPECT_GT(s[3].y, 0);
    EXPECT_LT(s[3].y, 0.05f);
    // The lengths of the first and third columns are the blob's scale along x and z.
    EXPECT_GT(glm::length(Vector3(s[0])), glm::length(Vector3(s[2])));  // follows the 2 x 1 footprint
    EXPECT_GT(list_.shadows[0].color.a, 0);
}

TEST_F(RenderListTest, AStackCastsOneBlobAndItsNeighbourItsOwn) {
    // The boxes are 0.4 high and 0.4 apart, so they touch, with centres from 0.5 up to 2.1 over
    // the same spot. The name built here lives until the end of the statement, long enough for
    // Mesh to use its c_str.
    for (int i = 0; i < 5; ++i)
        Mesh(("Stacked" + std::to_string(i)).c_str(), "box", {0, 0.5f + 0.4f * i, 0})->scale = {0.5f, 0.4f,
                                                                                                0.5f};
    // At x = 1.5 with a width of 0.5 it starts at 1.25, well clear of the stack, which ends at
    // 0.25, so the two blobs must not be merged.
    Mesh("Beside", "box", {1.5f, 0.5f, 0})->scale = {0.5f, 0.4f, 0.5f};
    Build();
    ASSERT_EQ(list_.shadows.size(), 2u);
    EXPECT_NEAR(list_.shadows[0].model[3].x, 0, 1e-5f);
    EXPECT_NEAR(list_.shadows[1].model[3].x, 1.5f, 1e-5f);
}

TEST_F(RenderListTest, CharactersDrawTheirPartsAndAShadow) {
    Object* o = world_.CreateObject("Guy");
    o->transform.SetPosition({1, 0, 2});
    o->AddComponent<CharacterModel>()->pose = "Sit";
    Build();
    // Only a lower bound, so parts may be added to the rig without touching this test. The shadow
    // count is exact: one for the whole character, not one per part.
    EXPECT_GT(list_.InstanceCount(), 15u);
    EXPECT_EQ(list_.shadows.size(), 1u);
    EXPECT_NEAR(list_.shadows[0].model[3].x, 1, 1e-5f);
}

// A see-through character's opaque parts are gathered apart, to be drawn after
// the scenery (as a silhouette where it hides them); everyone else's are not.
TEST_F(RenderListTest, ASeeThroughCharactersPartsAreGatheredApart) {
    Object* a = world_.CreateObject("Player");
    a->AddComponent<CharacterModel>()->seeThrough = true;
    Build();
    size_t apart = 0;
    for (const auto& v : list_.seeThrough) apart += v.size();
    // Kept for the last check: InstanceCount includes the parts gathered apart, so switching
    // seeThrough off moves them to other lists without changing the total.
    const size_t all = list_.InstanceCount();
    EXPECT_GT(apart, 15u);
    EXPECT_EQ(Count(list_, Primitive::Sphere) + Count(list_, Primitive::Capsule) +
                  Count(list_, Primitive::Box) + Count(list_, Primitive::RoundedBox) +
                  Count(list_, Primitive::Cylinder),
              0u)
        << "nothing of it is in the ordinary batches";
    a->GetComponent<CharacterModel>()->seeThrough = false;
    Build();
    size_t after = 0;
    for (const auto& v : list_.seeThrough) after += v.size();
    EXPECT_EQ(after, 0u);
    EXPECT_EQ(list_.InstanceCount(), all);
}

TEST_F(RenderListTest, LabelsAreProjectedAndSortedFarToNear) {
    Object* a = world_.CreateObject("Near");
    a->AddComponent<WorldLabel>()->text = "near";
    Object* b = world_.CreateObject("Far");
    b->transform.SetPosition({3, 0, 12});
    b->AddComponent<WorldLabel>()->text = "far";
    Object* c = world_.CreateObject("Hidden");
    c->AddComponent<WorldLabel>()->visible = false;
    Build();
    // Three labels exist, but the one with visible off is left out. The far one comes first, so a
    // nearer label drawn later lies on top of it.
    ASSERT_EQ(list_.labels.size(), 2u);
    EXPECT_EQ(list_.labels[0].label->text, "far");
    EXPECT_GT(list_.labels[0].screen.x, list_.labels[1].screen.x);  // +x is to the right
    EXPECT_LT(list_.labels[0].screen.y, list_.labels[1].screen.y);  // further away is higher up
}

TEST(RenderListNoCamera, DrawsNothingWithoutACamera) {
    World world;
    // Something to draw is needed here, or the zero below would prove nothing. The fixture is not
    // used because it always adds a camera.
    world.CreateObject("Box")->AddComponent<MeshRenderer>();
    const ModelLibrary library;
    RenderList list;
    list.Build(world, {100, 100}, library);
    EXPECT_FALSE(list.hasCamera);
    EXPECT_EQ(list.InstanceCount(), 0u);
}

// A floor wearing a texture is drawn apart with it, but only while its tint shows.
TEST_F(RenderListTest, APartWithAVisibleOverlayIsDrawnWithItsTexture) {
    MeshRenderer* floor = Mesh("Floor", "plane", {0, 0, 0});
    floor->overlay = std::make_shared<WritableTexture>(4, 4);
    // The two counts are opposites: the floor is either a plain plane in the opaque batches or an
    // overlay entry, and never drawn twice.
    struct Case {
        const char* name;
        float alpha;
        size_t overlays, planes;
    } cases[] = {{"tint hidden: a plain part", 0, 0, 1}, {"tint showing", 0.4f, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same floor is changed between builds, so it also has to move from one list to the
        // other when its tint appears.
        floor->overlayColor = Color(0.4f, 0.3f, 0.2f, c.alpha);
        Build();
        ASSERT_EQ(list_.overlays.size(), c.overlays);
        EXPECT_EQ(Count(list_, Primitive::Plane), c.planes);
        if (c.overlays) {
            // Compares the shared pointers, so the entry must refer to the floor's own texture and
            // not to a copy.
            EXPECT_EQ(list_.overlays[0].texture, floor->overlay);
            EXPECT_FLOAT_EQ(list_.overlays[0].overlayColor.a, c.alpha);
        }
    }
}

}  // namespace
