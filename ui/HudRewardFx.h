#pragma once
// The screen-space effects that make a reward feel collected: a burst of icons
// that pops up around a point and flies into a HUD counter, a single labelled
// icon that flies somewhere, a rising amount label and a small flash where an
// icon lands. Every effect object is pooled under `placeSpawn` and reused; the
// effects run on real time, so they finish while an advert holds the game.
// Points are HUD canvas units from the lower-left corner, y up
// (UIController::GetAnchorPoint, CanvasPointOf).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"

namespace engine {
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine

class HudRewardFx : public engine::Component {
    SS_COMPONENT(HudRewardFx)
  public:
    engine::RectTransform* placeSpawn = nullptr;  // parent of every effect; this object's rect when not set
    // Flight targets: [1] the gem counter, [2] the money counter, [3] the token counter.
    std::vector<engine::RectTransform*> placeGoTo;
    float deltaXSpawn = 70, deltaYSpawn = 70;  // half the spread around a burst's spawn point
    float flySpeed = 0.5f;                     // seconds a burst icon flies
    float flyUpSpeed = 0.35f;                  // seconds a rising label rises (and fades)
    float iconSize = 84;
    // A burst flies at most this many icons, whatever the amount: the icons say
    // "you got it", the counter says how much.
    int maxIcons = 8;

    void Fields(engine::FieldVisitor& v) override;

    // A burst of icons from `spawnPlace` into `flyTo`; `onComplete` runs once, when the first lands.
    void CallSequenceSpawnItem(const std::string& icon, int quantity, engine::Vector3 flyTo,
                               engine::Vector3 spawnPlace, engine::Action onComplete);
    // A label rising from `posSpawn`, `delay` seconds from now; an empty quantity shows no number.
    void SpawnFlyUpItem(const std::string& sprite, const std::string& quantity, engine::Vector3 posSpawn,
                        engine::Vector3 overallScale, float delay = 0);
    // One icon with its count flying from `posSpawn` to `posGoTo`; `action` runs when it lands.
    void SpawnMovingFx(const std::string& icon, engine::Vector3 posSpawn, engine::Vector3 posGoTo,
                       int quantity, engine::Action action);
    void SpawnUIImpact(engine::Vector3 pos, float scale);
    // One icon straight from `from` to `to` in `seconds`, no pop: the quick coin of money picked up.
    void FlyIcon(const std::string& icon, engine::Vector3 from, engine::Vector3 to, float seconds,
                 engine::Action landed);

    // Where a widget's centre is, in the units the effects take.
    engine::Vector3 CanvasPointOf(const engine::RectTransform* rect) const;
    // The counter target `index` of placeGoTo (1 gems, 2 money, 3 tokens) as a point; false when absent.
    bool TargetPoint(int index, engine::Vector3& out) const;
    // How many icons a burst of `quantity` flies: at least one, so its completion always runs.
    static int BurstCount(int quantity, int maxIcons);
    // Effects still playing (queued, popping, flying or fading).
    int Playing() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    enum class Kind { Icon, FlyUp, Impact };
    struct Effect {
        Kind kind = Kind::Icon;
        engine::Object* object = nullptr;
        engine::RectTransform* rect = nullptr;
        engine::Image* image = nullptr;
        engine::Text* label = nullptr;
        bool busy = false;
        bool started = false;
        engine::Vector2 from{0}, to{0};
        float delay = 0;     // before it shows
        float pop = 0;       // seconds of its pop-up (0: none)
        float wait = 0;      // after the pop, before it moves
        float duration = 0;  // of its move or fade
        float elapsed = 0;   // since it showed
        float scale = 1;
        engine::EaseType ease = engine::EaseType::Linear;
        engine::Action onArrive;
    };

    Effect& Take(Kind kind);
    void Build(Effect& e);
    void Show(Effect& e, const std::string& sprite, const std::string& text);
    void Step(Effect& e, float dt);
    void Finish(Effect& e);
    engine::RectTransform* Parent() const;

    std::vector<Effect> coinList_, flyUpItemList_, uiImpactFxList_;  // pools of the three kinds
    // The spread of a burst: its own source, so effects never change what the game's random draws.
    engine::Random spread_{0x1C0};
};
