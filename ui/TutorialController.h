#pragma once
// The first-play hints. A floating arrow with a caption points where the player
// should act next: fetch the ingredient, pick up and deliver the food, clean a
// table, throw the litter away, build, hire staff (and clean the floor once
// venues/ asks). The stations, the player and the funding progression raise the
// moments on the request board (`ShowHintAt`, `ShowHint`); each hint shows until
// the player does what it asks, then its stored flag says done and it never
// shows again. One hint holds the arrow at a time: the one earliest in the first
// loop; the others wait their turn. While the arrow (or the focus arrow) is off
// screen, a small arrow at the player's feet turns toward it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "foundation/ContextConnection.h"
#include "foundation/StringTable.h"
#include "foundation/UiRequests.h"

class SceneController;
class Station;

namespace engine {
class Object;
class Text;
class Transform;
}  // namespace engine

// A build spot that has a hint: its place in its upgrade group's step, and the caption.
struct BuildHintSpot {
    int group = 0, node = 0, index = 0;
    std::string text;
    void Fields(engine::FieldVisitor& v);
};

// A build spot in stored keys and analytics texts: group × 1000 + node × 10 + index,
// the form every save so far holds, while that number names this spot alone (a step
// of fewer than ten stations, fewer than a hundred steps); past that "group_node_index",
// which no number can be.
std::string BuildSpotId(int group, int node, int index);

class TutorialController : public engine::Component {
    SS_COMPONENT(TutorialController)
  public:
    // Stored flags, 1 once the hint is done; a build spot's is buildTut + "_" + its id.
    std::string buildTut = "TutBuild";
    std::string ingredientTut = "TutIngredient";
    std::string deliverTut = "TutDeliver";
    std::string cleanTableTut = "TutCleanTable";
    std::string throwTrashTut = "TutThrowTrash";
    std::string botTut = "TutBotUpgrade";
    std::string cleanFloorTut = "TutCleanFloor";
    std::vector<BuildHintSpot> buildIndexTut;
    std::vector<std::string> deliverText{"tutorial.pickUpFood", "tutorial.takeToCounter"};
    std::string ingredientText = "tutorial.refillIngredient";
    std::string cleanTableText = "tutorial.cleanTable";
    std::string throwTrashText = "tutorial.throwGarbage";
    std::string botText = "tutorial.hireStaff";
    std::string cleanFloorText = "tutorial.cleanFloor";
    engine::Text* tutorialText = nullptr;  // the caption; its parent object is the caption panel
    std::string tutorialArrowPrefab = "tutorial/hintArrow";
    std::string focusArrowPrefab = "tutorial/focusArrow";
    std::string navArrowPrefab = "tutorial/navArrow";
    float arrowHeight = 2.4f;  // above the spot

    // Made when the tutorial starts, in its own scene (they outlive every map).
    engine::Object* tutorialArrow = nullptr;
    engine::Object* focusArrow = nullptr;
    engine::Object* navArrow = nullptr;  // at the player's feet

    void Fields(engine::FieldVisitor& v) override;

    // The hint on screen (Hint::Count: none) and where it points.
    Hint Current() const { return active_; }
    engine::Transform* CurrentTarget() const;
    bool IsDone(Hint hint) const;
    bool IsBuildSpotDone(int group, int node, int index) const;

    // What the board asks; a show does nothing for a hint already done, a hide
    // nothing for one that was never shown.
    void Answer(const HintRequest& request);
    void AnswerPlayer(Hint hint, bool on);
    // The build hint of a spot being offered; true when the spot has one to show.
    bool CheckBuildTut(int group, int node, int index, engine::Transform* spot);
    void CheckHideBuildTut(int group, int node, int index);
    void ShowFocusLocation(engine::Transform* target);
    void HideFocusLocation();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct Slot {
        bool wanted = false;     // waiting for the arrow, or holding it
        bool shown = false;      // held the arrow at least once this session
        bool announced = false;  // its start was logged (and the camera flew there)
        engine::Transform* target = nullptr;
        std::string caption;
        int deliverIndex = 0;
        BuildHintSpot spot;
    };
    Slot& SlotOf(Hint h) { return slots_[static_cast<size_t>(h)]; }
    const Slot& SlotOf(Hint h) const { return slots_[static_cast<size_t>(h)]; }
    std::string KeyOf(Hint h) const;
    // The store key of every hint but Build's (whose key names its spot).
    std::string_view FixedKeyOf(Hint h) const;
    void Want(Hint h, engine::Transform* target, std::string_view caption);
    void Finish(Hint h);
    void Choose();
    void Display(Hint h);
    void ClearAll();
    void Listen();
    void FollowIngredient();
    void SetDeliverIndex(int index);
    void CheckStaffPopup();
    void PointNavigator();
    engine::Transform* DeliverTarget() const;
    engine::Transform* BinTarget() const;
    bool PlayerCarriesCooked() const;
    bool PlayerAtCounter() const;

    std::array<Slot, static_cast<size_t>(Hint::Count)> slots_{};
    Hint active_ = Hint::Count;
    Station* ingredientMachine_ = nullptr;
    engine::Transform* focusTarget_ = nullptr;
    engine::Transform* arrowRoot_ = nullptr;
    float bob_ = 0;
    double flewAt_ = -1;  // when the camera last flew to a hint (real time)
    ContextConnection<UiRequests, const HintRequest&> hintAtWatch_;
    ContextConnection<StringTable> languageWatch_;  // the caption shown follows the language
    ContextConnection<UiRequests, Hint, bool> hintWatch_;
    ContextConnection<UiRequests, engine::Transform*> focusWatch_;
    ContextConnection<SceneController> switchWatch_;
};
