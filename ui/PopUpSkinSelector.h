#pragma once
// The wardrobe: a tab of skins and a tab of vehicles, one tile each (rarity,
// collection bonus, lock), the shown item's name, worn bonuses and how to get
// it, the owned collection's totals, and the button that wears or rides it.
// The shown item is tried on the player itself, which stays in view above the
// panel; dragging there turns the player round. Closing puts back what is worn.
#include <string>
#include <vector>

#include "foundation/ContextConnection.h"
#include "player/PlayerSkinManager.h"
#include "ui/BLBasePopUp.h"
#include "ui/SkinWidgets.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class PopUpSkinSelector : public BLBasePopUp {
    SS_COMPONENT(PopUpSkinSelector)
  public:
    std::string itemTemplate = "ui/SkinItem";  // the tile's layout
    engine::RectTransform* dock = nullptr;  // holds the panel: along the bottom, or at the side in landscape
    engine::RectTransform* info = nullptr;  // the shown item's card: at the top, or top left in landscape
    float landscapeScale = 0.75f;
    engine::Transform* skinGroup = nullptr;
    engine::Transform* vehicleGroup = nullptr;
    std::vector<SkinItemUI*> skinItems;
    std::vector<SkinItemUI*> vehicleItems;  // the first one is "on foot"
    std::vector<engine::Object*> tabOn;     // per tab: the face shown while it is the current tab
    std::vector<engine::Object*> tabButtons;
    engine::Object* buttonChange = nullptr;
    engine::Object* buttonLock = nullptr;
    engine::Object* buttonSelecting = nullptr;
    engine::Text* txtNameSkin = nullptr;
    engine::Text* textOverViewIncomeBonus = nullptr;
    engine::Text* textOverViewSpeedBonus = nullptr;
    engine::Text* textOverViewCapacityBonus = nullptr;
    engine::Text* textTotalIncomeBonus = nullptr;
    engine::Text* textTotalSpeedBonus = nullptr;
    engine::Text* textTotalCapacityBonus = nullptr;
    engine::Text* conditionUnlock = nullptr;
    SkinPreviewTurntable* turntable = nullptr;
    float tileWidth = 200, tileHeight = 230, tileSpacing = 20;
    int tileColumns = 4;
    float previewZoom = 0.45f;  // the camera's view narrows to this share while the wardrobe is open
    int currentShowId = 0;
    int currentShowVehicle = -1;
    int curTab = 0;  // 0 skins, 1 vehicles

    void Fields(engine::FieldVisitor& v) override;

    void Show() override;
    void switchTab(int i);
    void ChangePreview(int id);
    void ChangeVehiclePreview(int idChange);
    void ClickChangeSkin();
    void HideEndTask() override;

    // What the shown item's button would do: wear or ride it (owned, not worn).
    bool CanChange() const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    PlayerSkinManager* Skins() const { return Find<PlayerSkinManager>(); }
    void BuildTiles();
    SkinItemUI* AddTile(engine::Transform* group, size_t index);
    void RefreshTiles();
    void RefreshFaces(bool owned, bool worn);
    void RefreshPreviewBonus();
    void RefreshTotals();
    void PreviewOnPlayer();
    void Zoom(bool in);
    // Keeps the player in view between the panel and the card, whichever way the screen is held.
    void Arrange();
    ContextConnection<PlayerSkinManager, RewardType, int> ownedWatch_;
    bool built_ = false;
    float savedFieldOfView_ = 0;  // 0 while not zoomed
};
