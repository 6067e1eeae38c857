/*
 * Turns the scene's units and walkers into flat jointed figures made of ImGui lines, circles and
 * polygons. RecordHits compares hit points with those of its previous call and remembers when a
 * unit last lost some; Draw reads those marks, so a hit flashes in the same frame if RecordHits
 * runs first. Draw sorts the figures far to near, derives a Pose for each and passes a Pen to the
 * drawing function of its kind. The Pen maps figure units to pixels and gathers the bounds and
 * signature that end up in drawn_.
 */
#include "app/frontend/soldier_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include <glm/geometric.hpp>

#include "app/frontend/depth_draw_list.h"
#include "app/frontend/sprite_art.h"
#include "app/frontend/world_palette.h"
#include "base/army_decorate.h"
#include "battle/base_unit.h"
#include "engine/animation/animator.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace Frontend {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFigureHeight = 2.0f;   // world units from the feet to the top of the head
constexpr float kUnits = 20.0f;         // figure units in that height
constexpr double kFlashSeconds = 0.18;  // a hit's white flash and recoil
constexpr float kWalkerScale = 0.85f;

const glm::vec4 kSkin{0.95f, 0.78f, 0.62f, 1.0f};
const glm::vec4 kSteel{0.78f, 0.8f, 0.84f, 1.0f};
const glm::vec4 kIron{0.25f, 0.26f, 0.3f, 1.0f};
const glm::vec4 kWood{0.55f, 0.36f, 0.2f, 1.0f};
const glm::vec4 kLeather{0.36f, 0.24f, 0.15f, 1.0f};
const glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
const glm::vec4 kOutline{0.08f, 0.06f, 0.06f, 1.0f};

// What the animator's state and the last hit make of the figure.
struct Pose {
    float stride = 0.0f;   // leg swing, radians, signed
    float bob = 0.0f;      // figure units up
    float attack = -1.0f;  // 0..1 through an attack clip; below 0: none
    // A fraction, not an angle: Draw multiplies it by pi / 2 before the Pen gets it in radians.
    float fall = 0.0f;     // 0 standing .. 1 flat on the ground
    float flash = 0.0f;    // 1 just hit .. 0
};

// Draws in figure units: x forward, y up, the feet at the origin. Tracks the screen bounds and a
// hash of the kinds and sizes of the shapes drawn, so a pose changes it little and a kind's
// gear a lot; places and colours are left out.
class Pen {
public:
    Pen(ImDrawList& list, ImVec2 origin, float unit, float face, float fall, float flash,
        float alpha)
        : list_(list),
          origin_(origin),
          unit_(unit),
          face_(face),
          cos_(std::cos(fall)),
          sin_(std::sin(fall)),
          flash_(flash),
          alpha_(alpha) {}

    // Turns the point about the feet, mirrors it by face, then flips y because screen y grows
    // downwards. Turning before mirroring makes a figure fall backwards whichever way it faces:
    // with a fall of pi / 2 the point (0, 16) becomes (-16, 0), behind the feet. Each call also
    // widens the bounds.
    ImVec2 At(float x, float y) {
        const float rx = x * cos_ - y * sin_, ry = x * sin_ + y * cos_;
        const ImVec2 p{origin_.x + face_ * rx * unit_, origin_.y - ry * unit_};
        min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
        max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
        return p;
    }
    ImU32 Color(glm::vec4 c) const {
        const glm::vec3 lit = glm::mix(glm::vec3(c), glm::vec3(1.0f), flash_ * 0.75f);
        return ToImColor({lit, c.w * alpha_});
    }
    void Line(float ax, float ay, float bx, float by, float width, glm::vec4 c) {
        Mix(1);
        Mix(width);
        const ImVec2 a = At(ax, ay), b = At(bx, by);
        // The dark line goes first and is 0.6 units wider, which leaves a rim of 0.3 on either
        // side of the coloured one. The circles round off the ends, so limbs join without gaps.
        list_.AddLine(a, b, Color(kOutline), (width + 0.6f) * unit_);
        list_.AddLine(a, b, Color(c), width * unit_);
        list_.AddCircleFilled(a, width * 0.5f * unit_, Color(c), 8);
        list_.AddCircleFilled(b, width * 0.5f * unit_, Color(c), 8);
    }
    void Circle(float x, float y, float r, glm::vec4 c) {
        Mix(2);
        Mix(r);
        const ImVec2 p = At(x, y);
        // These two calls are made for the bounds alone: the centre would leave the radius out of
        // them.
        At(x - r, y - r);
        At(x + r, y + r);
        list_.AddCircleFilled(p, (r + 0.3f) * unit_, Color(kOutline), 20);
        list_.AddCircleFilled(p, r * unit_, Color(c), 20);
    }
    // A convex shape, its points in order.
    void Shape(std::initializer_list<ImVec2> points, glm::vec4 c) {
        Mix(3);
        Mix(static_cast<float>(points.size()));
        std::array<ImVec2, 8> screen{};
        int n = 0;
        for (const ImVec2& p : points) {
            if (n < static_cast<int>(screen.size()))
                screen[static_cast<size_t>(n++)] = At(p.x, p.y);
        }
        list_.AddPolyline(screen.data(), n, Color(kOutline), ImDrawFlags_Closed, 0.6f * unit_);
        list_.AddConvexPolyFilled(screen.data(), n, Color(c));
    }
    void Box(float x0, float y0, float x1, float y1, glm::vec4 c) {
        Shape({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
    }
    void Arc(float x, float y, float r, float from, float to, float width, glm::vec4 c) {
        Mix(4);
        Mix(r);
        Mix(width);
        constexpr int kSteps = 10;
        std::array<ImVec2, kSteps + 1> points{};
        for (int i = 0; i <= kSteps; ++i) {
            const float a = from + (to - from) * static_cast<float>(i) / kSteps;
            points[static_cast<size_t>(i)] = At(x + std::cos(a) * r, y + std::sin(a) * r);
        }
        list_.AddPolyline(points.data(), kSteps + 1, Color(kOutline), 0, (width + 0.6f) * unit_);
        list_.AddPolyline(points.data(), kSteps + 1, Color(c), 0, width * unit_);
    }

    ImVec2 Min() const { return min_; }
    ImVec2 Max() const { return max_; }
    uint32_t Signature() const { return hash_; }

private:
    void Mix(float value) {
        // An FNV-1a style step on the value in half units: 2.3 gives lround(4.6), which is 5.
        // Rounding keeps tiny differences of size out of the hash, and the multiplication makes
        // the order of the shapes count.
        hash_ = (hash_ ^ static_cast<uint32_t>(static_cast<int>(std::lround(value * 2.0f)))) *
                16777619u;
    }

    ImDrawList& list_;
    ImVec2 origin_;
    float unit_, face_, cos_, sin_, flash_, alpha_;
    // Start inside out, so the first point mapped sets both corners.
    ImVec2 min_{1e9f, 1e9f}, max_{-1e9f, -1e9f};
    uint32_t hash_ = 2166136261u;
};

// The arm's angle from straight down, forwards positive, through a swing: raised back, then
// brought down hard past the front, then back to rest.
float Swing(float attack, float rest, float raised, float struck) {
    if (attack < 0.0f) return rest;
    // With the infantry's 0.6, -2.4 and 1.7, the arm reaches -2.4 at 0.35, passes -0.35 at 0.425
    // and is at 1.7 by 0.5. The strike takes 0.15 of the clip against 0.35 for the raising, which
    // gives it its force.
    if (attack < 0.35f) return glm::mix(rest, raised, attack / 0.35f);
    if (attack < 0.5f) return glm::mix(raised, struck, (attack - 0.35f) / 0.15f);
    return glm::mix(struck, rest, (attack - 0.5f) / 0.5f);
}

// A shot's kick: 1 at the clip's hit, easing out.
float Kick(float attack) {
    if (attack < 0.38f) return 0.0f;
    // Falls from 1 at 0.38 to 0.5 at 0.505 and 0 at 0.63; the max holds it at 0 for the rest of
    // the clip.
    return std::max(0.0f, 1.0f - (attack - 0.38f) / 0.25f);
}

struct Hand {
    float x, y;
};

// Angle 0 hangs straight down and pi / 2 points straight ahead, so a length of 4 from (0, 10) ends
// at (0, 6) or (4, 10).
Hand ArmEnd(float shoulderX, float shoulderY, float angle, float length) {
    return {shoulderX + std::sin(angle) * length, shoulderY - std::cos(angle) * length};
}

// Legs, body and head of a figure; its arms and gear come from its kind.
void DrawBody(Pen& pen, const Pose& pose, glm::vec4 tunic, glm::vec4 trousers, float width) {
    // Everything here is measured from the hip, so a bob lifts the whole body, feet included.
    // Without a bob the top of the head is at 8 + 9 + 2.6 = 19.6, just within the figure's 20
    // units.
    const float hip = 8.0f + pose.bob;
    for (const float side : {1.0f, -1.0f}) {
        const float a = pose.stride * side;
        pen.Line(0.0f, hip, std::sin(a) * 7.5f, hip - std::cos(a) * 7.5f, 2.3f, trousers);
        pen.Line(std::sin(a) * 7.5f, hip - std::cos(a) * 7.5f + 0.4f, std::sin(a) * 7.5f + 1.4f,
                 hip - std::cos(a) * 7.5f + 0.4f, 1.6f, kLeather);
    }
    pen.Shape({{-width, hip - 0.5f},
               {width, hip - 0.5f},
               {width * 0.85f, hip + 6.5f},
               {-width * 0.85f, hip + 6.5f}},
              tunic);
    pen.Line(-width, hip + 0.6f, width, hip + 0.6f, 0.9f, kLeather);
    pen.Circle(0.4f, hip + 9.0f, 2.6f, kSkin);
}

void DrawInfantry(Pen& pen, const Pose& pose, glm::vec4 team) {
    const float hip = 8.0f + pose.bob;
    // Later shapes cover earlier ones, so the shield comes before the body to sit behind it.
    pen.Circle(-1.6f, hip + 4.0f, 3.9f, team * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f));  // shield
    pen.Circle(-1.6f, hip + 4.0f, 1.0f, kSteel);
    DrawBody(pen, pose, team, kLeather, 2.8f);
    pen.Arc(0.4f, hip + 9.4f, 2.9f, 0.1f, kPi - 0.1f, 1.2f, kSteel);  // helmet
    pen.Line(0.4f, hip + 12.3f, 0.4f, hip + 13.4f, 0.8f, team);       // crest
    const float arm = Swing(pose.attack, 0.6f, -2.4f, 1.7f);
    const Hand hand = ArmEnd(0.6f, hip + 5.8f, arm, 4.8f);
    pen.Line(0.6f, hip + 5.8f, hand.x, hand.y, 1.5f, kSkin);
    // the sword points on along the arm
    const float blade = arm - 0.9f;
    const Hand tip = ArmEnd(hand.x, hand.y, blade + kPi, 7.5f);
    pen.Line(hand.x, hand.y, tip.x, tip.y, 1.0f, kSteel);
    const Hand guardA = ArmEnd(hand.x, hand.y, blade + kPi * 0.5f, 1.4f);
    const Hand guardB = ArmEnd(hand.x, hand.y, blade - kPi * 0.5f, 1.4f);
    pen.Line(guardA.x, guardA.y, guardB.x, guardB.y, 0.8f, kGold);
}

void DrawArcher(Pen& pen, const Pose& pose, glm::vec4 team) {
    const float hip = 8.0f + pose.bob;
    pen.Box(-3.6f, hip + 2.5f, -2.0f, hip + 7.5f, kLeather);  // quiver
    pen.Line(-3.2f, hip + 7.5f, -3.8f, hip + 9.0f, 0.5f, kWood);
    pen.Line(-2.5f, hip + 7.5f, -2.4f, hip + 9.2f, 0.5f, kWood);
    DrawBody(pen, pose, team, glm::vec4(0.3f, 0.36f, 0.22f, 1.0f), 2.5f);
    pen.Shape({{-2.6f, hip + 8.6f}, {3.0f, hip + 9.6f}, {0.0f, hip + 13.2f}}, team);  // hood
    // The pull grows to 1 at 0.38, holds until 0.42 and then drops to 0 as the arrow leaves; at
    // 0.19 it is half.
    const float pull = pose.attack < 0.0f ? 0.0f
                                          : std::min(1.0f, pose.attack / 0.38f) *
                                                (pose.attack < 0.42f ? 1.0f : 0.0f);
    const float bowX = 6.2f, bowY = hip + 5.8f;
    pen.Line(0.8f, hip + 5.8f, bowX, bowY, 1.4f, kSkin);
    pen.Arc(bowX - 3.0f, bowY, 5.4f, -1.05f, 1.05f, 1.0f, kWood);
    // The string's middle moves back by up to 4 units, from about 5.9 to 1.9. The lines below add
    // the pull again for the outer ends, which keeps them on the tips of the bow.
    const float stringX = bowX - 3.0f + std::cos(1.05f) * 5.4f - pull * 4.0f;
    const float topY = bowY + std::sin(1.05f) * 5.4f, bottomY = bowY - std::sin(1.05f) * 5.4f;
    pen.Line(stringX + pull * 4.0f, topY, stringX, bowY, 0.35f, glm::vec4(0.95f));
    pen.Line(stringX, bowY, stringX + pull * 4.0f, bottomY, 0.35f, glm::vec4(0.95f));
    pen.Line(0.8f, hip + 6.2f, stringX, bowY, 1.3f, kSkin);
    if (pose.attack >= 0.0f && pose.attack < 0.42f) {
        pen.Line(stringX, bowY, stringX + 7.0f, bowY, 0.45f, kWood);
        pen.Shape(
            {{stringX + 7.0f, bowY + 0.7f}, {stringX + 8.4f, bowY}, {stringX + 7.0f, bowY - 0.7f}},
            kSteel);
    }
}

void DrawTanker(Pen& pen, const Pose& pose, glm::vec4 team) {
    const float hip = 8.0f + pose.bob;
    DrawBody(pen, pose, team, kIron, 3.4f);
    pen.Circle(0.4f, hip + 9.2f, 2.9f, kSteel);  // a full helm with its slit
    pen.Line(1.2f, hip + 9.4f, 3.0f, hip + 9.4f, 0.6f, kOutline);
    // Half a sine wave: the shield starts at rest, is 2.2 units further forward at 0.5 and is back
    // at the end, so the clip ends without a jump.
    const float bash =
        pose.attack < 0.0f ? 0.0f : std::sin(std::clamp(pose.attack, 0.0f, 1.0f) * kPi);
    const float x0 = 2.6f + bash * 2.2f;
    pen.Shape({{x0, 1.0f}, {x0 + 4.2f, 1.8f}, {x0 + 4.2f, 15.5f}, {x0 + 2.1f, 17.0f}, {x0, 15.5f}},
              team * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    pen.Line(x0 + 2.1f, 3.5f, x0 + 2.1f, 14.5f, 0.9f, kGold);
    pen.Line(x0 + 0.6f, 10.0f, x0 + 3.6f, 10.0f, 0.9f, kGold);
}

void DrawCannon(Pen& pen, const Pose& pose, glm::vec4 team) {
    // the crew behind its gun
    const float kick = Kick(pose.attack);
    pen.Line(-4.0f, 8.0f, -4.0f, 0.4f, 2.0f, kLeather);
    pen.Line(-3.0f, 8.0f, -2.0f, 0.4f, 2.0f, kLeather);
    pen.Shape({{-6.0f, 7.6f}, {-1.4f, 7.6f}, {-1.8f, 13.8f}, {-5.6f, 13.8f}}, team);
    pen.Circle(-3.4f, 16.2f, 2.4f, kSkin);
    pen.Box(-6.0f, 17.6f, -0.8f, 18.6f, team * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));  // cap
    pen.Line(-2.0f, 12.0f, 3.0f - kick * 1.5f, 10.5f, 1.2f, kSkin);
    // carriage, barrel and wheel
    pen.Shape({{-1.0f, 2.5f}, {8.0f, 2.5f}, {7.0f, 5.0f}, {0.0f, 6.5f}}, kWood);
    const float back = kick * 2.0f;
    pen.Line(1.0f - back, 6.2f, 10.5f - back, 8.4f, 3.4f, kIron);
    pen.Circle(10.8f - back, 8.5f, 1.9f, kIron);
    // Both ends are the same point, so what shows is the round caps: a disc 3.9 units across.
    pen.Line(3.5f - back, 6.9f, 3.5f - back, 6.9f, 3.9f, kGold);
    pen.Circle(3.5f, 3.2f, 3.2f, kWood);
    pen.Circle(3.5f, 3.2f, 1.0f, kIron);
    if (kick > 0.3f) pen.Circle(13.4f, 9.0f, 2.2f * kick, glm::vec4(1.0f, 0.72f, 0.2f, 1.0f));
}

void DrawHammer(Pen& pen, const Pose& pose, glm::vec4 team) {
    const float hip = 8.0f + pose.bob;
    DrawBody(pen, pose, team, kLeather, 3.2f);
    pen.Shape({{-2.2f, hip + 10.5f}, {-3.6f, hip + 13.4f}, {-1.2f, hip + 11.4f}}, kSteel);  // horns
    pen.Shape({{2.6f, hip + 10.5f}, {4.0f, hip + 13.4f}, {1.6f, hip + 11.4f}}, kSteel);
    pen.Shape({{-0.6f, hip + 8.0f}, {2.8f, hip + 8.0f}, {1.0f, hip + 5.8f}}, kWood);  // beard
    const float arm = Swing(pose.attack, -2.5f, -3.1f, 1.9f);
    const Hand hand = ArmEnd(0.4f, hip + 5.6f, arm, 4.4f);
    pen.Line(0.4f, hip + 5.6f, hand.x, hand.y, 1.7f, kSkin);
    const Hand head = ArmEnd(hand.x, hand.y, arm + kPi, 9.0f);
    const Hand butt = ArmEnd(hand.x, hand.y, arm, 2.0f);
    pen.Line(butt.x, butt.y, head.x, head.y, 1.0f, kWood);
    const Hand a = ArmEnd(head.x, head.y, arm + kPi * 0.5f, 2.6f);
    const Hand b = ArmEnd(head.x, head.y, arm - kPi * 0.5f, 2.6f);
    pen.Line(a.x, a.y, b.x, b.y, 3.4f, kIron);
}

void DrawSniper(Pen& pen, const Pose& pose, glm::vec4 team) {
    const float hip = 8.0f + pose.bob;
    DrawBody(pen, pose, team, glm::vec4(0.25f, 0.3f, 0.28f, 1.0f), 2.5f);
    pen.Line(-2.8f, hip + 11.2f, 3.8f, hip + 11.2f, 0.8f, kLeather);  // a wide-brimmed hat
    pen.Box(-1.4f, hip + 11.2f, 2.2f, hip + 13.2f, kLeather);
    const float kick = Kick(pose.attack);
    // A slope, not a height: the barrel and the flash rise by lift times their x and so stay on
    // one line. At full kick the muzzle end, 14.5, rises by 0.12 * 14.5 = 1.74 units.
    const float lift = kick * 0.12f;
    const float back = kick * 1.4f;
    const float y = hip + 6.6f;
    pen.Line(-2.0f - back, y - 0.6f, 5.0f - back, y + lift * 5.0f, 1.4f, kWood);
    pen.Line(5.0f - back, y + lift * 5.0f, 14.5f - back, y + lift * 14.5f, 0.7f, kIron);
    pen.Box(1.5f - back, y + 0.8f, 4.5f - back, y + 1.6f, kIron);  // the scope
    pen.Line(0.6f, hip + 5.6f, 4.0f - back, y, 1.3f, kSkin);
    if (kick > 0.3f) {
        pen.Circle(15.6f - back, y + lift * 15.6f, 1.4f * kick,
                   glm::vec4(1.0f, 0.85f, 0.35f, 1.0f));
    }
}

// A villager with a straw hat and a sack: no weapon, no team colour.
void DrawWalker(Pen& pen, const Pose& pose) {
    const float hip = 8.0f + pose.bob;
    pen.Circle(-2.6f, hip + 5.0f, 2.6f, glm::vec4(0.78f, 0.68f, 0.5f, 1.0f));
    DrawBody(pen, pose, glm::vec4(0.55f, 0.62f, 0.35f, 1.0f), glm::vec4(0.45f, 0.36f, 0.26f, 1.0f),
             2.5f);
    pen.Shape({{-3.6f, hip + 10.6f}, {4.4f, hip + 10.6f}, {0.4f, hip + 13.0f}},
              glm::vec4(0.93f, 0.8f, 0.42f, 1.0f));
    pen.Line(0.6f, hip + 5.6f, 2.2f, hip + 2.2f, 1.3f, kSkin);
}

void DrawKind(Pen& pen, Varnel::UnitType kind, const Pose& pose, glm::vec4 team) {
    // There is no default: each listed kind returns from its own case, and a value outside the
    // list would draw nothing. Draw passes None for walkers.
    switch (kind) {
        case Varnel::UnitType::Infantry:
            return DrawInfantry(pen, pose, team);
        case Varnel::UnitType::Archer:
            return DrawArcher(pen, pose, team);
        case Varnel::UnitType::Tanker:
            return DrawTanker(pen, pose, team);
        case Varnel::UnitType::Cannon:
            return DrawCannon(pen, pose, team);
        case Varnel::UnitType::Hammer:
            return DrawHammer(pen, pose, team);
        case Varnel::UnitType::Sniper:
            return DrawSniper(pen, pose, team);
        case Varnel::UnitType::None:
            return DrawWalker(pen, pose);
    }
}

float Fraction(float t) {
    // Rounds down and not towards zero, so negative input works too: 2.25 gives 0.25 and -0.25
    // gives 0.75.
    return t - std::floor(t);
}

// Takes the first stage object that is present and active. Null means none is; Draw then uses a
// scale of 1, and PoseOf works without an animator.
const Engine::GameObject* ActiveBody(const Varnel::BaseUnit& unit) {
    for (const Engine::GameObject* body : unit.m_BodyStageObjs) {
        if (body && body->ActiveInHierarchy()) return body;
    }
    return nullptr;
}

// The animator's state name is matched first; the unit's own Dead state counts when the animator
// is in neither Move nor an attack. Without an animator the name is empty and the time 0, so a
// living unit stands still.
Pose PoseOf(const Varnel::BaseUnit& unit, const Engine::GameObject* body, double flashAge) {
    Pose pose;
    const Engine::Animator* animator = body ? body->GetComponent<Engine::Animator>() : nullptr;
    const std::string_view state = animator ? animator->CurrentStateName() : std::string_view{};
    const float t = animator ? animator->NormalizedTime() : 0.0f;
    if (state == "Move") {
        const float phase = Fraction(t) * 2.0f * kPi;
        pose.stride = std::sin(phase) * 0.55f;
        pose.bob = std::abs(std::cos(phase)) * 0.6f;
    } else if (state.starts_with("Attack")) {
        pose.attack = std::clamp(t, 0.0f, 1.0f);
    } else if (state == "Dead" || unit.UnitState == Varnel::UnitState::Dead) {
        // The fall is over at 0.4 of the clip, since 0.4 * 2.5 = 1. A dead unit whose animator is
        // in some other state lies flat at once.
        pose.fall = state == "Dead" ? std::clamp(t * 2.5f, 0.0f, 1.0f) : 1.0f;
    } else {
        pose.bob = std::sin(Fraction(t) * 2.0f * kPi) * 0.25f;
    }
    // A negative age means no hit is known. At 0.09 seconds the flash is 1 - 0.09 / 0.18 = 0.5.
    if (flashAge >= 0.0 && flashAge < kFlashSeconds) {
        pose.flash = static_cast<float>(1.0 - flashAge / kFlashSeconds);
    }
    return pose;
}

void DrawHealthBar(ImDrawList& list, ImVec2 top, float unit, float fraction,
                   Varnel::UnitTeam team) {
    const float width = 13.0f * unit;
    // The floor of 5 pixels keeps the bar visible when figures are small.
    const float height = std::max(5.0f, 1.6f * unit);
    const ImVec2 min{top.x - width * 0.5f, top.y - height - 0.8f * unit};
    const ImVec2 max{min.x + width, min.y + height};
    list.AddRectFilled({min.x - 1, min.y - 1}, {max.x + 1, max.y + 1}, IM_COL32(20, 16, 16, 230));
    const ImU32 fill =
        team == Varnel::UnitTeam::Ally ? IM_COL32(96, 220, 80, 255) : IM_COL32(235, 70, 55, 255);
    list.AddRectFilled(min, {min.x + width * std::clamp(fraction, 0.0f, 1.0f), max.y}, fill);
}

void FillEllipse(ImDrawList& list, ImVec2 centre, ImVec2 radius, ImU32 color) {
    std::array<ImVec2, 16> points{};
    for (size_t i = 0; i < points.size(); ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(points.size());
        points[i] = {centre.x + std::cos(a) * radius.x, centre.y + std::sin(a) * radius.y};
    }
    list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), color);
}

struct Placed {
    const Varnel::BaseUnit* unit = nullptr;  // null for a walker
    const Engine::Transform* place = nullptr;
    float depth = 0.0f;
};

}  // namespace

// Builds the marks anew from the units found, so units gone from the scene drop out and newcomers
// start at -1, no hit. A drop is measured against the previous call, so several drops between two
// calls count as one hit.
void SoldierFigures::RecordHits(const Engine::Scene& scene) {
    const double now = scene.GetTime().GameTime();
    std::vector<HitMark> next;
    for (const Varnel::BaseUnit* unit : scene.FindObjectsOfType<Varnel::BaseUnit>()) {
        HitMark mark{unit->ID(), unit->hitPoint, -1.0};
        // The binary search relies on marks_ being sorted by id; the sort at the end provides that
        // for the next call and for Draw.
        const auto found = std::lower_bound(marks_.begin(), marks_.end(), mark.id,
                                            [](const HitMark& m, int id) { return m.id < id; });
        if (found != marks_.end() && found->id == mark.id) {
            // A drop from 100 to 80 at game second 12.0 stores 12.0. While the points then stay or
            // rise, that time is carried over, so the flash can run out.
            mark.hitTime = unit->hitPoint < found->hitPoint ? now : found->hitTime;
        }
        next.push_back(mark);
    }
    std::sort(next.begin(), next.end(),
              [](const HitMark& a, const HitMark& b) { return a.id < b.id; });
    marks_ = std::move(next);
}

void SoldierFigures::Draw(DepthDrawList& list, const Engine::Scene& scene,
                          const Engine::Camera& camera, ImVec2 displaySize) {
    drawn_.clear();
    std::vector<Placed> placed;
    for (const Varnel::BaseUnit* unit : scene.FindObjectsOfType<Varnel::BaseUnit>()) {
        if (unit->GetGameObject().ActiveInHierarchy()) {
            placed.push_back({unit, &unit->GetTransform(), 0.0f});
        }
    }
    for (const Varnel::ArmyDecorate* walker : scene.FindObjectsOfType<Varnel::ArmyDecorate>()) {
        if (walker->GetGameObject().ActiveInHierarchy()) {
            placed.push_back({nullptr, &walker->GetTransform(), 0.0f});
        }
    }
    for (Placed& p : placed) p.depth = ViewDepth(camera, p.place->Position());
    // Far figures come first so that near ones are painted over them. The stable sort keeps
    // figures of equal depth in the order they were gathered.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.depth > b.depth; });

    // The orthographic size is half the view's height in world units: 1920 pixels and a size of 10
    // give 96 pixels per world unit. The lower limit prevents a division by zero.
    const float pixelsPerWorldUnit = static_cast<float>(camera.PixelHeight()) /
                                     (2.0f * std::max(camera.orthographicSize, 1e-3f));
    auto toScreen = [&](glm::vec3 world) {
        const glm::vec3 s = camera.WorldToScreenPoint(world);
        return ImVec2{s.x, displaySize.y - s.y};
    };
    const double now = scene.GetTime().GameTime();
    for (const Placed& p : placed) {
        const glm::vec3 feet = p.place->Position();
        const ImVec2 origin = toScreen(feet);
        const ImVec2 ahead = toScreen(feet + p.place->Forward());
        const Varnel::UnitTeam team = p.unit ? p.unit->unitTeam : Varnel::UnitTeam::None;
        float face = ahead.x - origin.x;
        // A figure faces the way its forward step moves on screen. Within half a pixel the step
        // runs almost along the view and its sign could flicker, so the team decides: Enemy looks
        // left, the others right.
        face = std::abs(face) > 0.5f ? (face > 0 ? 1.0f : -1.0f)
                                     : (team == Varnel::UnitTeam::Enemy ? -1.0f : 1.0f);
        const Engine::GameObject* body = p.unit ? ActiveBody(*p.unit) : nullptr;
        const float scale =
            p.unit ? (body ? std::abs(body->GetTransform().LocalScale().x) : 1.0f) : kWalkerScale;
        // Pixels per figure unit: at a scale of 1 and 96 pixels per world unit, 2.0 * 96 / 20 =
        // 9.6.
        const float unit = kFigureHeight * scale * pixelsPerWorldUnit / kUnits;
        double flashAge = -1.0;
        if (p.unit) {
            const auto found = std::lower_bound(marks_.begin(), marks_.end(), p.unit->ID(),
                                                [](const HitMark& m, int id) { return m.id < id; });
            if (found != marks_.end() && found->id == p.unit->ID() && found->hitTime >= 0.0) {
                flashAge = now - found->hitTime;
            }
        }
        Pose pose = p.unit ? PoseOf(*p.unit, body, flashAge) : Pose{};
        // Walkers stride by the game clock, 1.4 loops per game second, so they all step in time
        // and stop when that clock does.
        if (!p.unit) {
            const float phase =
                static_cast<float>(Fraction(static_cast<float>(now * 1.4)) * 2.0 * kPi);
            pose.stride = std::sin(phase) * 0.45f;
            pose.bob = std::abs(std::cos(phase)) * 0.5f;
        }
        const ImVec2 at{origin.x - face * pose.flash * 1.5f * unit, origin.y};
        ImDrawList& draw = list.List();
        // a soft shadow at the feet
        FillEllipse(draw, at, {5.5f * unit, 1.6f * unit}, IM_COL32(0, 0, 0, 70));
        // a fall turns the figure onto its back
        Pen pen(draw, at, unit, face, pose.fall * kPi * 0.5f, pose.flash, 1.0f);
        const Varnel::UnitType kind = p.unit ? p.unit->unitType() : Varnel::UnitType::None;
        DrawKind(pen, kind, pose, TeamColor(team));
        // The bar comes after the figure because the Pen knows the figure's top only then. It is
        // centred on origin.x, so the recoil does not shake it sideways. Testing the maximum
        // guards the division.
        if (p.unit && p.unit->IsALive() && p.unit->hitPoint < p.unit->maxHitPoint &&
            p.unit->maxHitPoint > 0) {
            DrawHealthBar(
                draw, {origin.x, pen.Min().y}, unit,
                static_cast<float>(p.unit->hitPoint) / static_cast<float>(p.unit->maxHitPoint),
                team);
        }
        // Called once the figure's shadow, shapes and bar are all in the list. The depth is taken
        // 1 world unit above the feet, halfway up an unscaled figure.
        list.Stamp(ViewDepth(camera, feet + glm::vec3(0.0f, kFigureHeight * 0.5f, 0.0f)));
        drawn_.push_back({kind, team, pen.Min(), pen.Max(), pen.Signature()});
    }
}

}  // namespace Frontend
