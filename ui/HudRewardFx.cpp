/*
 * Plays short reward effects on the HUD: icons that fly to a target, labels that rise and fade,
 * and a ring where an icon lands. The spawn methods take a free Effect from the list of its kind,
 * fill in its path and times and return at once; Update then steps each busy effect in real time,
 * and Finish frees it and runs its callback. Objects are built once and reused, so a spawn must
 * reset what the last use left. Paths are in canvas points, which CanvasPointOf works out for a
 * widget. Use a reference from Take only until the next effect is taken, because the list may
 * grow.
 */
#include "ui/HudRewardFx.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kBurstInterval = 0.1f;  // one icon of a burst every so often
constexpr float kPopTime = 0.4f;
constexpr float kStagger = 0.05f;  // each further icon waits this much longer before it flies
constexpr float kImpactTime = 0.25f;
constexpr float kImpactScale = 0.75f;
constexpr float kRise = 180;  // canvas units a rising label climbs
constexpr float kFadeDelay = 0.15f;
constexpr float kMovingWait = 0.25f;
constexpr float kMovingFly = 0.5f;

engine::Vector2 Flat(engine::Vector3 p) {
    return {p.x, p.y};
}
}  // namespace

void HudRewardFx::Fields(engine::FieldVisitor& v) {
    v("placeSpawn", placeSpawn);
    v("placeGoTo", placeGoTo);
    v("deltaXSpawn", deltaXSpawn);
    v("deltaYSpawn", deltaYSpawn);
    v("flySpeed", flySpeed);
    v("flyUpSpeed", flyUpSpeed);
    v("iconSize", iconSize);
    v("maxIcons", maxIcons);
}

void HudRewardFx::Awake() {
    // The first instance to wake serves the context; a later one does not replace it.
    if (!context()->Get<HudRewardFx>()) context()->Provide(this);
}

void HudRewardFx::OnDestroy() {
    context()->Withdraw(this);
}

int HudRewardFx::BurstCount(int quantity, int maxIcons) {
    // std::clamp needs a lower bound no greater than the upper, hence the inner max. With maxIcons
    // at 10, a quantity of 0 gives 1 icon, 7 gives 7 and 500 gives 10.
    return std::clamp(quantity, 1, std::max(1, maxIcons));
}

engine::RectTransform* HudRewardFx::Parent() const {
    return placeSpawn ? placeSpawn : engine::RectOf(gameObject());
}

engine::Vector3 HudRewardFx::CanvasPointOf(const engine::RectTransform* rect) const {
    // A widget that is missing or on no canvas gives the origin.
    if (!rect || !rect->canvas()) return {0, 0, 0};
    const engine::Vector2 p = rect->canvas()->ScreenToCanvas(rect->screenCenter());
    return {p.x, p.y, 0};
}

bool HudRewardFx::TargetPoint(int index, engine::Vector3& out) const {
    // On false `out` is left as it was, so the caller must check the result.
    if (index < 0 || static_cast<size_t>(index) >= placeGoTo.size() || !placeGoTo[static_cast<size_t>(index)])
        return false;
    out = CanvasPointOf(placeGoTo[static_cast<size_t>(index)]);
    return true;
}

int HudRewardFx::Playing() const {
    int n = 0;
    // Effects still waiting out their delay count too, since Take marks them busy at once.
    for (const auto* list : {&coinList_, &flyUpItemList_, &uiImpactFxList_})
        for (const Effect& e : *list) n += e.busy ? 1 : 0;
    return n;
}

// ---- pools

HudRewardFx::Effect& HudRewardFx::Take(Kind kind) {
    std::vector<Effect>& list = kind == Kind::Icon    ? coinList_
                                : kind == Kind::FlyUp ? flyUpItemList_
                                                      : uiImpactFxList_;
    for (Effect& e : list)
        if (!e.busy) {
            // Everything but the built objects goes back to its defaults, so no old delay, scale
            // or callback carries over into the new use.
            Effect fresh;
            fresh.kind = kind;
            fresh.object = e.object;
            fresh.rect = e.rect;
            fresh.image = e.image;
            fresh.label = e.label;
            e = std::move(fresh);
            e.busy = true;
            return e;
        }
    Effect& e = list.emplace_back();
    e.kind = kind;
    Build(e);
    e.busy = true;
    return e;
}

void HudRewardFx::Build(Effect& e) {
    engine::RectTransform* parent = Parent();
    engine::Object* o = world()->CreateObject(e.kind == Kind::Impact ? "Impact" : "RewardIcon",
                                              parent ? &parent->transform() : &transform());
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->Place({0, 0}, {iconSize, iconSize});
    auto* image = o->AddComponent<engine::Image>();
    image->raycastTarget = false;
    // The ring's picture and tint are set once, here: Show skips them and Step rewrites only the
    // alpha.
    if (e.kind == Kind::Impact) {
        image->sprite = "ring";
        image->color = {1, 0.95f, 0.6f, 0.9f};
    }
    e.object = o;
    e.rect = rect;
    e.image = image;
    if (e.kind != Kind::Impact) {
        engine::Object* t = world()->CreateObject("Count", &o->transform);
        auto* trect = t->AddComponent<engine::RectTransform>();
        trect->Place({1, 0.5f}, {220, 64}, {114, 0});
        auto* label = t->AddComponent<engine::Text>();
        label->fontSize = 48;
        label->alignment = engine::TextAnchor::MiddleLeft;
        label->color = {1, 1, 1, 1};
        label->outlineWidth = 3;
        label->raycastTarget = false;
        e.label = label;
    }
    // Stays hidden until Step starts it, so a delayed effect is not seen early.
    o->SetActive(false);
}

void HudRewardFx::Show(Effect& e, const std::string& sprite, const std::string& text) {
    if (e.image && e.kind != Kind::Impact) {
        e.image->sprite = sprite;
        e.image->color = {1, 1, 1, 1};
    }
    if (e.label) {
        e.label->text = text;
        // A reused label may have faded out at the end of its last rise.
        e.label->color.a = 1;
        e.label->gameObject()->SetActive(!text.empty());
        // Beside its icon, or centred where the icon would be when it has none.
        const bool alone = sprite.empty();
        e.label->alignment = alone ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft;
        if (engine::RectTransform* r = engine::RectOf(e.label->gameObject()))
            r->Place(alone ? engine::Vector2{0.5f, 0.5f} : engine::Vector2{1, 0.5f}, {220, 64},
                     alone ? engine::Vector2{0, 0} : engine::Vector2{114, 0});
    }
}

// ---- the effects

void HudRewardFx::CallSequenceSpawnItem(const std::string& icon, int quantity, engine::Vector3 flyTo,
                                        engine::Vector3 spawnPlace, engine::Action onComplete) {
    // Effects draw over every popup: the parent goes to the front of its siblings.
    if (engine::RectTransform* parent = Parent()) parent->transform().SetAsLastSibling();
    const int count = BurstCount(quantity, maxIcons);
    for (int i = 0; i < count; ++i) {
        Effect& e = Take(Kind::Icon);
        Show(e, icon, {});
        const float jx = spread_.Range(-deltaXSpawn, deltaXSpawn);
        const float jy = spread_.Range(-deltaYSpawn, deltaYSpawn);
        e.from = Flat(spawnPlace) + engine::Vector2(jx, jy);
        e.to = Flat(flyTo);
        // Icon 2 starts after 0.2 seconds, pops for 0.4 and waits 0.1, so it sets off 0.7 seconds
        // after the call; icon 0 sets off after 0.4.
        e.delay = kBurstInterval * static_cast<float>(i);
        e.pop = kPopTime;
        e.wait = kStagger * static_cast<float>(i);
        e.duration = flySpeed;
        e.ease = engine::EaseType::InBack;
        // Only the first icon carries the callback, so it runs once, when that icon lands, while
        // later ones may still be flying.
        if (i == 0) e.onArrive = std::move(onComplete);
    }
}

void HudRewardFx::SpawnMovingFx(const std::string& icon, engine::Vector3 posSpawn, engine::Vector3 posGoTo,
                                int quantity, engine::Action action) {
    if (engine::RectTransform* parent = Parent()) parent->transform().SetAsLastSibling();
    Effect& e = Take(Kind::Icon);
    // One icon stands for the whole quantity, which its label spells out.
    Show(e, icon, std::to_string(quantity));
    e.from = Flat(posSpawn);
    e.to = Flat(posGoTo);
    e.wait = kMovingWait;
    e.duration = kMovingFly;
    e.ease = engine::EaseType::InBack;
    e.onArrive = std::move(action);
}

void HudRewardFx::FlyIcon(const std::string& icon, engine::Vector3 from, engine::Vector3 to, float seconds,
                          engine::Action landed) {
    if (engine::RectTransform* parent = Parent()) parent->transform().SetAsLastSibling();
    Effect& e = Take(Kind::Icon);
    Show(e, icon, {});
    e.from = Flat(from);
    e.to = Flat(to);
    e.duration = seconds;
    e.scale = 0.8f;
    e.ease = engine::EaseType::InOutQuad;
    e.onArrive = std::move(landed);
}

void HudRewardFx::SpawnFlyUpItem(const std::string& sprite, const std::string& quantity,
                                 engine::Vector3 posSpawn, engine::Vector3 overallScale, float delay) {
    if (engine::RectTransform* parent = Parent()) parent->transform().SetAsLastSibling();
    Effect& e = Take(Kind::FlyUp);
    Show(e, sprite, quantity);
    // Show has just made the image opaque. Without a sprite it must be unseen, and Step then keeps
    // it at 0.
    if (e.image) e.image->color.a = sprite.empty() ? 0.0f : 1.0f;
    e.from = Flat(posSpawn);
    e.to = e.from + engine::Vector2(0, kRise);
    e.duration = flyUpSpeed;
    e.delay = delay;
    // Effects scale evenly, so only x is read; 0 or less falls back to 1.
    e.scale = overallScale.x > 0 ? overallScale.x : 1.0f;
}

void HudRewardFx::SpawnUIImpact(engine::Vector3 pos, float scale) {
    Effect& e = Take(Kind::Impact);
    // Both ends are the same point: the ring stays put and only grows and fades.
    e.from = e.to = Flat(pos);
    e.duration = kImpactTime;
    e.scale = scale;
}

// ---- playing

void HudRewardFx::Update() {
    const float dt = world()->time().unscaledDeltaTime;
    // By index: a landing may start further effects, which may grow these lists.
    for (auto* list : {&coinList_, &flyUpItemList_, &uiImpactFxList_})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].busy) Step((*list)[i], dt);
}

void HudRewardFx::Step(Effect& e, float dt) {
    // The frame that ends the delay counts as time 0, so the effect begins at its first pose and
    // not partway in.
    if (!e.started) {
        e.delay -= dt;
        if (e.delay > 0) return;
        e.started = true;
        e.object->SetActive(true);
        dt = 0;
    }
    e.elapsed += dt;
    engine::Vector2 at = e.from;
    float scale = e.scale;
    switch (e.kind) {
        case Kind::Icon: {
            if (e.elapsed < e.pop) {
                scale = engine::Ease(engine::EaseType::InOutBack, e.elapsed / e.pop);
            } else {
                // Negative while the icon waits after its pop. The clamp turns that into k = 0,
                // which holds the icon at `from`. With a duration of 0 it lands as soon as the pop
                // ends.
                const float flying = e.elapsed - e.pop - e.wait;
                const float k = e.duration > 0 ? std::clamp(flying / e.duration, 0.0f, 1.0f) : 1.0f;
                at = e.from + (e.to - e.from) * engine::Ease(e.ease, k);
                // Icons shrink a little into the counter, so they read as going in.
                scale = e.scale * (1.0f - 0.35f * k);
                if (k >= 1.0f) {
                    Finish(e);
                    return;
                }
            }
            break;
        }
        case Kind::FlyUp: {
            const float k = e.duration > 0 ? std::clamp(e.elapsed / e.duration, 0.0f, 1.0f) : 1.0f;
            at = e.from + (e.to - e.from) * k;
            // The fade starts 0.15 seconds in and takes one duration, so it ends 0.15 seconds
            // after the climb does; the finish test below waits for both. The 0.01 floor avoids a
            // division by zero.
            const float fade =
                1.0f - std::clamp((e.elapsed - kFadeDelay) / std::max(e.duration, 0.01f), 0.0f, 1.0f);
            // An image at 0 stays at 0, which keeps the picture of a text-only label unseen.
            if (e.image && e.image->color.a > 0) e.image->color.a = fade;
            if (e.label) e.label->color.a = fade;
            if (e.elapsed >= kFadeDelay + e.duration) {
                Finish(e);
                return;
            }
            break;
        }
        case Kind::Impact: {
            const float k = e.duration > 0 ? std::clamp(e.elapsed / e.duration, 0.0f, 1.0f) : 1.0f;
            // At a scale of 0.75 the ring grows from 0.45 to 1.05 while its alpha falls from 0.9
            // to 0.
            scale = e.scale * (0.6f + 0.8f * k);
            if (e.image) e.image->color.a = 0.9f * (1.0f - k);
            if (k >= 1.0f) {
                Finish(e);
                return;
            }
            break;
        }
    }
    e.rect->anchoredPosition = at;
    // Back easing dips below 0 early in the pop, which would draw the icon mirrored.
    e.object->transform.SetLocalScale(engine::Vector3(std::max(scale, 0.0f)));
}

void HudRewardFx::Finish(Effect& e) {
    // Freed before the callback runs, so a landing that starts new effects may be given this very
    // slot. The kind, target and callback are therefore taken out first.
    e.busy = false;
    e.object->SetActive(false);
    const Kind kind = e.kind;
    const engine::Vector2 to = e.to;
    engine::Action arrive = std::move(e.onArrive);
    e.onArrive = nullptr;
    // `e` may move once the landing starts further effects: nothing reads it below.
    if (kind == Kind::Icon) SpawnUIImpact({to.x, to.y, 0}, kImpactScale);
    if (arrive) arrive();
}
