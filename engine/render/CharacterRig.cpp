/*
 * Turns a character's pose and clocks into a flat list of coloured primitives, in two stages.
 * PoseAngles maps the state to joint angles without looking at the model, and Figure then walks
 * the skeleton from the hips outwards, multiplying each joint's matrix onto its parent's and
 * appending one part per primitive. Colours, proportions, hair and hat come in only at that second
 * stage, so a new pose needs only angles. Nothing is kept between calls; the phase and time that
 * drive the motion live in CharacterModel.
 */
#include "engine/render/CharacterRig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/CharacterModel.h"

namespace engine {

namespace {

constexpr float kTau = 6.2831853f;
// Leg length plus foot: thigh 0.27 and shin 0.22 put a straight leg's ankle at 0.05, just enough
// for the foot box below it. Change this together with the lengths in Build, or the feet float or
// sink.
constexpr float kHipY = 0.54f;

// Only the haystack is lowered, so the needle must be given in lower case. The cast to unsigned
// char is needed because tolower is undefined for negative char values.
bool Contains(std::string_view haystack, std::string_view needle) {
    if (needle.size() > haystack.size()) return false;
    for (size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && std::tolower(static_cast<unsigned char>(haystack[i + k])) ==
                                        static_cast<unsigned char>(needle[k]))
            ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

// Joint angles in degrees (Euler x, y, z). About x, a negative angle swings a
// hanging limb forward.
struct Angles {
    // Left limbs are at -x, so a negative z angle moves a hanging left limb outwards and a
    // positive one a right limb. A pose that assigns a whole vector also replaces this small
    // outward rest angle.
    Vector3 legL{0}, legR{0}, armL{0, 0, -6}, armR{0, 0, 6};
    Vector3 elbowL{-10, 0, 0}, elbowR{-10, 0, 0};
    float kneeL = 0, kneeR = 0;
    Vector3 body{0};  // pitch, yaw, roll of everything above the hips
    Vector3 head{0};
    // Applied at the hips, inside `root` and the height scale, so it grows with the character.
    float lift = 0;      // raises the whole figure
    Matrix4 root{1.0f};  // lying, swimming
};

Matrix4 Rot(const Vector3& deg) {
    return glm::mat4_cast(math::Euler(deg));
}

// Arms swing against the leg on the same side. At phase pi/2 and amount 1 the left leg is 35
// degrees forward with its knee at 8, while the right leg trails by 35 with its knee bent to 33.
// The body is highest (0.035) when the legs pass each other at phase 0 and pi, and has no lift at
// full swing.
void Walk(Angles& a, float phase, float amount) {
    const float s = std::sin(phase);
    a.legL.x = -35 * s * amount;
    a.legR.x = 35 * s * amount;
    a.kneeL = (8 + 25 * std::max(0.0f, -s)) * amount;
    a.kneeR = (8 + 25 * std::max(0.0f, s)) * amount;
    a.armL.x = 30 * s * amount;
    a.armR.x = -30 * s * amount;
    a.elbowL.x = a.elbowR.x = -15;
    a.lift = 0.035f * std::abs(std::cos(phase)) * amount;
    a.body.x = 4 * amount;
}

// The knee's +90 cancels the thigh's -90, so thighs are level and shins hang straight down. The
// lift puts the hips at 0.54 - 0.2 = 0.34.
void Sit(Angles& a) {
    a.legL = a.legR = {-90, 0, 0};
    a.legL.z = -4;
    a.legR.z = 4;
    a.kneeL = a.kneeR = 90;
    a.lift = -0.2f;
    a.armL = {-40, 0, -4};
    a.armR = {-40, 0, 4};
    a.elbowL.x = a.elbowR.x = -40;
}

Angles PoseAngles(const RigState& st) {
    Angles a;
    // CharacterModel takes 3600 off its time after an hour, so every period used here must divide
    // 3600 seconds or the figure jumps at that moment: 2.5 s fits 1440 times.
    const float t = st.time;
    switch (st.pose) {
        case CharacterPose::Idle:
            a.lift = 0.006f * std::sin(t * kTau / 2.5f);
            a.armL.z = -6 - 2 * std::sin(t * kTau / 2.5f);
            a.armR.z = 6 + 2 * std::sin(t * kTau / 2.5f);
            a.head.y = 8 * std::sin(t * kTau / 5.0f);
            break;
        case CharacterPose::Walk:
            // Full swing whatever the speed, because the model advances the phase even for a walk
            // on the spot.
            Walk(a, st.walkPhase, 1);
            break;
        case CharacterPose::Carry:
            // Must come before the lines below, which replace the arms, elbows and lean that Walk
            // sets. At `moving` 0 the legs stand straight, whatever phase the last step stopped
            // at.
            Walk(a, st.walkPhase, st.moving);
            a.armL = {-75, 0, 6};
            a.armR = {-75, 0, -6};
            a.elbowL.x = a.elbowR.x = -20;
            a.body.x = -3;
            break;
        case CharacterPose::Sit:
            Sit(a);
            break;
        case CharacterPose::Eat: {
            Sit(a);
            // Short arms reach the mouth only nearly straight, so the bite is a
            // swing of the whole arm up and in.
            const float u = 0.5f - 0.5f * std::cos(t * kTau / 1.2f);
            // Runs from Sit's own arm (-40, 0, 4) at u = 0 to (-110, -30, -10) at u = 1, while the
            // elbow opens from -40 to -10 and the head nods 6 degrees to meet the hand. u starts
            // and ends each 1.2 s bite at 0, so the loop has no jump.
            a.armR = {-40 - 70 * u, -30 * u, 4 - 14 * u};
            a.elbowR.x = -40 + 30 * u;
            a.armL = {-60, 0, 0};
            a.elbowL.x = -30;
            a.head.x = 6 * u;
            break;
        }
        // The arms turn full circles half a turn apart, one every 1.5 s. In the root matrix the
        // rightmost translate acts first and brings the hip height to the origin, so the 80 degree
        // pitch turns the figure about its hips and not its feet.
        case CharacterPose::Swim: {
            const float stroke = 360 * std::fmod(t / 1.5f, 1.0f);
            a.armR = {-stroke, 0, 0};
            a.armL = {-stroke - 180, 0, 0};
            a.elbowL.x = a.elbowR.x = 0;
            a.legL.x = 15 * std::sin(t * kTau * 1.5f);
            a.legR.x = -a.legL.x;
            // Tips the head back against the forward pitch of the body, so the face looks ahead
            // more than down.
            a.head.x = -35;
            // Face down along +z, floating with the back near the surface.
            a.root = glm::translate(Matrix4(1), Vector3(0, 0.12f + 0.02f * std::sin(t * kTau / 2), 0)) *
                     Rot({80, 0, 0}) * glm::translate(Matrix4(1), Vector3(0, -kHipY, 0));
            break;
        }
        case CharacterPose::Lie:
            // On the back, feet at the origin and head towards -z.
            a.root = glm::translate(Matrix4(1), Vector3(0, 0.15f, 0)) * Rot({-90, 0, 0});
            a.armL.z = -10;
            a.armR.z = 10;
            a.lift = 0.004f * std::sin(t * kTau / 3.0f);
            break;
        case CharacterPose::Dance: {
            const float beat = std::sin(t * kTau / 1.0f);
            // The absolute value gives two bounces for each one-second sway, one per side.
            a.lift = 0.06f * std::abs(std::sin(t * kTau / 1.0f));
            a.body.z = 8 * beat;
            // Both arms lean the same way with the beat: at beat 1 their z angles are -26 and 2,
            // at beat -1 they are -2 and 26.
            a.armL = {-170, 0, -14 - 12 * beat};
            a.armR = {-170, 0, 14 - 12 * beat};
            a.elbowL.x = a.elbowR.x = -12;
            // The sign of the beat picks the leg: above zero the left one bends while max holds
            // the right at 0, below zero the reverse.
            a.legL.x = -12 * std::max(0.0f, beat);
            a.kneeL = 25 * std::max(0.0f, beat);
            a.legR.x = -12 * std::max(0.0f, -beat);
            a.kneeR = 25 * std::max(0.0f, -beat);
            a.head.z = -6 * beat;
            break;
        }
        case CharacterPose::Pose:
            a.armR = {-170, 0, 15};
            a.elbowR.x = -5;
            a.armL = {0, 0, -45};
            // Bends about z, the axis the upper arm is turned on, so the angles add: -45 points
            // the upper arm outwards and -45 + 100 = 55 brings the forearm back in towards the
            // body.
            a.elbowL = {0, 0, 100};
            a.legL.z = -8;
            a.legR.z = 8;
            a.body.z = 4;
            a.head.z = -5;
            a.lift = 0.01f * std::sin(t * kTau / 1.0f);
            break;
    }
    return a;
}

// Holds references to the model and the output list, so it must not outlive either;
// BuildCharacterRig uses it as a temporary.
class Figure {
  public:
    Figure(const CharacterModel& look, std::vector<RigPart>& out) : look_(look), out_(out) {}

    void Part(Primitive shape, const Matrix4& m, const Color& c, const char* name) {
        // Stores the name's pointer, not its text, so pass string literals.
        out_.push_back({shape, m, c, name});
    }
    // A limb segment hanging from `pivot`, turned by `deg`; returns the frame at its far end.
    Matrix4 Segment(const Matrix4& pivot, const Vector3& deg, float length, float width, const Color& c,
                    const char* name) {
        // The joint frame carries no part scale. The limb's width and length go only into the
        // drawn capsule's matrix, otherwise the next segment would be squashed by them too.
        const Matrix4 joint = pivot * Rot(deg);
        Part(Primitive::Capsule,
             glm::scale(glm::translate(joint, Vector3(0, -length / 2, 0)), Vector3(width, length / 2, width)),
             c, name);
        return glm::translate(joint, Vector3(0, -length, 0));
    }
    void Build(const Angles& a);

  private:
    void Head(const Matrix4& head);
    const CharacterModel& look_;
    std::vector<RigPart>& out_;
};

Color Scaled(const Color& c, float r, float g, float b) {
    return {c.r * r, c.g * g, c.b * b, c.a};
}

void Figure::Build(const Angles& a) {
    // The floors here and on height and head size keep a zero or negative setting from flattening
    // or mirroring the figure.
    const float w = std::max(0.3f, look_.width);
    // The height scale sits inside the pose's root, so it sizes the figure but not the distances
    // by which the root itself moves it.
    const Matrix4 root = glm::scale(a.root, Vector3(std::max(0.1f, look_.height)));
    const Matrix4 hip = glm::translate(root, Vector3(0, kHipY + a.lift, 0));
    // Torso, arms and head hang from this turned frame, legs and hips from the unturned one, so
    // leaning or swaying does not drag the feet along.
    const Matrix4 body = hip * Rot(a.body);

    Part(Primitive::RoundedBox,
         glm::scale(glm::translate(hip, Vector3(0, 0.04f, 0)), Vector3(0.40f * w, 0.16f, 0.26f)),
         look_.pantsColor, "hips");
    Part(Primitive::RoundedBox,
         glm::scale(glm::translate(body, Vector3(0, 0.26f, 0)), Vector3(0.44f * w, 0.38f, 0.28f)),
         look_.shirtColor, "body");

    for (int side = -1; side <= 1; side += 2) {
        const bool left = side < 0;
        // Width moves the limbs apart but leaves their thickness alone: at width 0.5 the thighs
        // start 0.05 from the middle instead of 0.1.
        const Matrix4 thighTop = glm::translate(hip, Vector3(0.1f * w * static_cast<float>(side), 0, 0));
        const Matrix4 knee = Segment(thighTop, left ? a.legL : a.legR, 0.27f, 0.15f, look_.pantsColor,
                                     left ? "thighL" : "thighR");
        const Matrix4 ankle = Segment(knee, {left ? a.kneeL : a.kneeR, 0, 0}, 0.22f, 0.14f, look_.pantsColor,
                                      left ? "shinL" : "shinR");
        Part(Primitive::RoundedBox,
             glm::scale(glm::translate(ankle, Vector3(0, -0.005f, 0.03f)), Vector3(0.15f, 0.09f, 0.24f)),
             look_.shoeColor, left ? "footL" : "footR");

        const Matrix4 shoulder =
            glm::translate(body, Vector3(0.29f * w * static_cast<float>(side), 0.37f, 0));
        const Matrix4 elbow =
            Segment(shoulder, left ? a.armL : a.armR, 0.2f, 0.12f, look_.shirtColor, left ? "armL" : "armR");
        const Matrix4 wrist = Segment(elbow, left ? a.elbowL : a.elbowR, 0.18f, 0.11f, look_.skinColor,
                                      left ? "forearmL" : "forearmR");
        Part(Primitive::Sphere, glm::scale(glm::translate(wrist, Vector3(0, -0.02f, 0)), Vector3(0.12f)),
             look_.skinColor, left ? "handL" : "handR");
    }

    const float hs = std::max(0.3f, look_.headSize);
    // The head turns and scales about its own centre, which stays 0.69 above the hips, so a large
    // head grows down towards the body as well as up.
    Head(glm::scale(glm::translate(body, Vector3(0, 0.69f, 0)) * Rot(a.head), Vector3(hs)));
}

void Figure::Head(const Matrix4& head) {
    // Positions and sizes are in head units, so the face, hair and hat follow the head's turn and
    // size.
    const auto at = [&](const Vector3& p, const Vector3& s) {
        return glm::scale(glm::translate(head, p), s);
    };
    Part(Primitive::Sphere, at({0, 0, 0}, Vector3(0.46f)), look_.skinColor, "head");
    for (float side : {-1.0f, 1.0f}) {
        Part(Primitive::Sphere, at({0.085f * side, 0.03f, 0.2f}, {0.07f, 0.085f, 0.05f}), look_.eyeColor,
             "eye");
        Part(Primitive::Sphere, at({0.13f * side, -0.05f, 0.175f}, {0.07f, 0.04f, 0.03f}),
             Scaled(look_.skinColor, 1.0f, 0.78f, 0.78f), "cheek");
    }
    Part(Primitive::Box, at({0, -0.09f, 0.21f}, {0.07f, 0.018f, 0.03f}),
         Color::Lerp(look_.skinColor, look_.eyeColor, 0.6f), "mouth");

    switch (look_.hair) {
        case HairStyle::None:
            break;
        // Long hair is a panel down the back plus the Short cap it falls through to, so a change
        // to Short changes Long as well. Bun has its own copy of that cap.
        case HairStyle::Long:
            Part(Primitive::RoundedBox, at({0, -0.1f, -0.12f}, {0.44f, 0.4f, 0.2f}), look_.hairColor, "hair");
            [[fallthrough]];
        case HairStyle::Short:
            Part(Primitive::Sphere, at({0, 0.06f, -0.04f}, {0.5f, 0.38f, 0.46f}), look_.hairColor, "hair");
            break;
        case HairStyle::Bun:
            Part(Primitive::Sphere, at({0, 0.06f, -0.04f}, {0.5f, 0.38f, 0.46f}), look_.hairColor, "hair");
            Part(Primitive::Sphere, at({0, 0.22f, -0.12f}, Vector3(0.2f)), look_.hairColor, "hair");
            break;
    }
    // Hats are added over whatever hair was built; neither choice removes the other's parts.
    switch (look_.hat) {
        case HatStyle::None:
            break;
        case HatStyle::Cap:
            Part(Primitive::Cylinder, at({0, 0.19f, 0}, {0.48f, 0.1f, 0.48f}), look_.hatColor, "hat");
            Part(Primitive::Box, at({0, 0.15f, 0.2f}, {0.34f, 0.03f, 0.2f}),
                 Scaled(look_.hatColor, 0.8f, 0.8f, 0.8f), "hat");
            break;
        case HatStyle::Chef:
            Part(Primitive::Cylinder, at({0, 0.28f, 0}, {0.4f, 0.3f, 0.4f}), look_.hatColor, "hat");
            Part(Primitive::Sphere, at({0, 0.45f, 0}, {0.5f, 0.26f, 0.5f}), look_.hatColor, "hat");
            break;
        case HatStyle::Bow:
            for (float side : {-1.0f, 1.0f})
                Part(Primitive::Sphere, at({0.08f * side, 0.22f, -0.02f}, {0.12f, 0.09f, 0.06f}),
                     look_.hatColor, "hat");
            Part(Primitive::Sphere, at({0, 0.22f, -0.02f}, Vector3(0.06f)),
                 Scaled(look_.hatColor, 0.8f, 0.8f, 0.8f), "hat");
            break;
    }
}

}  // namespace

// The first match wins, so the order is part of the rule: "CarryWalk" carries because walking is
// tested near the end. An empty name matches nothing and stands idle.
CharacterPose PoseFromName(std::string_view n) {
    if (Contains(n, "carry")) return CharacterPose::Carry;
    if (Contains(n, "eat")) return CharacterPose::Eat;
    if (Contains(n, "sit")) return CharacterPose::Sit;
    if (Contains(n, "swim")) return CharacterPose::Swim;
    if (Contains(n, "lie") || Contains(n, "sleep")) return CharacterPose::Lie;
    if (Contains(n, "dance")) return CharacterPose::Dance;
    if (Contains(n, "pose") || Contains(n, "cheer") || Contains(n, "victory")) return CharacterPose::Pose;
    if (Contains(n, "walk") || Contains(n, "run") || Contains(n, "move")) return CharacterPose::Walk;
    return CharacterPose::Idle;
}

void BuildCharacterRig(const CharacterModel& look, const RigState& state, std::vector<RigPart>& out) {
    Figure(look, out).Build(PoseAngles(state));
}

RigState CurrentRigState(const CharacterModel& model) {
    RigState s;
    s.pose = model.CurrentPoseKind();
    s.walkPhase = model.walkPhase();
    // Full swing is reached at 1 metre per second: 0.5 gives half a swing and 2 is held at 1. Only
    // Carry reads it, and since the speed is smoothed, its legs ease in and out of walking.
    s.moving = std::clamp(model.speed() / 1.0f, 0.0f, 1.0f);
    s.time = model.animationTime();
    return s;
}

}  // namespace engine
