#pragma once
// The HUD's side of an open shipper order: the order timer under the top bar
// and the reminder banner that slides in, listing what the courier still
// wants, when the courier has been off screen for a while. It follows the
// loaded map's stand: the timer from its time left, the banner on its
// `reminderDue`. Tapping the timer shows the courier.
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/core/Fields.h"
#include "foundation/ContextConnection.h"
#include "progression/ShipperStation.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One line of the banner: a food and the count still wanted.
class ItemNoticeShipper : public engine::Component {
    SS_COMPONENT(ItemNoticeShipper)
  public:
    engine::Image* iconSprite = nullptr;
    engine::Text* numberOfOrder = nullptr;

    void Fields(engine::FieldVisitor& v) override;
    void UpdateItem(const std::string& sprite, const std::string& text);
};

class ShipperNoticeExtend : public engine::Component {
    SS_COMPONENT(ShipperNoticeExtend)
  public:
    static constexpr float kRowWidth = 190;

    engine::Object* banner = nullptr;  // what slides in and out
    std::string itemNoticeTemplate = "ui/ShipperNoticeRow";
    std::vector<ItemNoticeShipper*> itemNoticeList;
    engine::Transform* parent = nullptr;  // where the rows go
    engine::Object* timer = nullptr;      // the order timer; its text is the HUD's ShipperRemainText
    engine::Text* timerText = nullptr;
    float existTime = 5;
    float count = 0;
    bool isActive = false;
    float scaleTime = 0.3f;

    void Fields(engine::FieldVisitor& v) override;

    void UpdateDataAndShow(const std::vector<ShipperOrderLine>& remaining);
    void SetUp();
    void SetDown();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Follow(ShipperStation* station);
    ShipperStation* station_ = nullptr;
    ContextConnection<ShipperStation> reminderWatch_;
    std::vector<ShipperOrderLine> scratch_;
};
