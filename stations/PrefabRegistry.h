#pragma once
// The registry of template objects and per-map look-up tables of a map scene.
// Everything it hands out comes from the object pool, at local scale 1.
#include <string>
#include <vector>

#include "data/ConfigPrice.h"
#include "data/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

struct SpriteOfItem {
    EItemId itemId = EItemId::None;
    std::string icon;
    void Fields(engine::FieldVisitor& v) {
        v.Required("itemId", itemId);
        v("icon", icon);
    }
};

class PrefabRegistry : public engine::Component {
    SS_COMPONENT(PrefabRegistry)
  public:
    // The registered one, or the first found in the loaded scenes.

    // Templates are prefab names; sprites and materials are names too.
    std::vector<std::string> CustomerModel;
    std::vector<std::string> swimRingMaterials;
    std::vector<std::string> carBodies;
    std::vector<engine::Color> carColors;
    ConfigPrice thisMapPrice;
    std::string thisMapPriceAsset;  // data asset the price list is read from on waking
    std::vector<std::string> allBox;
    std::vector<engine::Object*> listBox;
    std::string effectMoneyCleanReward;
    std::vector<std::string> itemTemplate;
    std::string ItemOrderCustomer3DTemplate;
    std::string CustomerTemplate;
    std::string carTemplate;
    std::vector<SpriteOfItem> ListSprite;
    std::vector<std::string> ListSpriteBox;
    std::string TemplateMoney;

    void Fields(engine::FieldVisitor& v) override;

    engine::Object* GetBox(int id);
    engine::Object* GetItem(EItemId idOfItem);
    engine::Object* GetLitterItem() { return GetItem(EItemId::Garbage); }
    // A swim ring of the rental station numbered `idOfSwimRingStation`, in that station's colour.
    engine::Object* GetSwimRing(int idOfSwimRingStation);
    ItemType GetItemType(EItemId id);
    // A customer with a fresh body from CustomerModel as its child at local zero.
    engine::Object* GetCustomer();
    // A car with a fresh body from carBodies.
    engine::Object* GetCar();
    engine::Color GetCarColor() const;
    engine::Object* GetItemOrderCustomer3D();
    engine::Object* GetMoneyTemplate(bool isCollidable);
    std::string GetSpriteItem(EItemId itemId) const;
    std::string GetSpriteBox(int id) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    struct TemplateInfo {
        EItemId itemId = EItemId::None;
        ItemType itemType = ItemType::Default;
    };
    const TemplateInfo& InfoOf(size_t index);
    engine::Object* Take(const std::string& prefab);
    engine::Object* WithBody(engine::Object* owner, const std::vector<std::string>& bodies);
    std::vector<TemplateInfo> itemInfo_;
    std::vector<engine::Object*> oldBodies_;  // scratch of WithBody
    std::vector<bool> itemInfoRead_;
};
