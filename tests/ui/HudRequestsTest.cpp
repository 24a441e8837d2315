// The HUD answering the request board: popups opened and closed by id, notice
// dots lit and put out, and a HUD button shown while a lower part binds it.
#include "UiTestEnv.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "foundation/UiRequests.h"
#include "ui/PopupMap.h"
#include "ui/UIController.h"

namespace {

class HudRequests : public uitest::Env {
  protected:
    // ASSERT_TRUE returns without a value, so Build has to be void and hands its results over in
    // the members. It is not part of SetUp because the notice test must place its own board before
    // the HUD exists.
    void Build() {
        NewWorld(uitest::Assets());
        engine::Object* root = world->CreateObject("HUD");
        ui = BuildHud(*world, &root->transform);
        engine::UiSystem::Of(*world).SetScreenSize({540, 960});
        Tick(3);
        requests = world->context().Get<UiRequests>();
        ASSERT_TRUE(ui && requests) << "the HUD brings a board to a session without one";
    }
    UIController* ui = nullptr;
    UiRequests* requests = nullptr;
};

TEST_F(HudRequests, PopupsOpenAndCloseByTheirIds) {
    Build();
    const std::pair<PopupId, BLBasePopUp*> cases[] = {
        {PopupId::Shipper, ui->popups.popupShipper},
        {PopupId::LevelUpBonus, ui->popups.levelUpPopup},
        {PopupId::WorldMap, ui->popups.popupMap},
    };
    // Each popup is closed again before the next id is tried, so an id that opened the wrong popup
    // cannot pass on one left open earlier.
    for (const auto& [id, popup] : cases) {
        const int n = static_cast<int>(id);
        ASSERT_NE(popup, nullptr) << n;
        EXPECT_TRUE(requests->IsAnswered(id)) << n;
        requests->OpenPopup({id, nullptr});
        Tick();
        EXPECT_TRUE(popup->IsOpen()) << n;
        requests->ClosePopup(id);
        Tick();
        EXPECT_FALSE(popup->IsOpen()) << n;
    }
}

TEST_F(HudRequests, AStaffPopupAskedForByNoRoomStaysClosed) {
    Build();
    // An asker is given, unlike the null in the test above, so the popup must stay closed because
    // of what the asker is and not because there is none.
    requests->OpenPopup({PopupId::StaffUpgrade, ui});  // the asker is no staff room
    Tick();
    EXPECT_FALSE(ui->popups.popUpBotUpgrade->IsOpen());
}

TEST_F(HudRequests, NoticeDotsFollowTheBoard) {
    NewWorld(uitest::Assets());
    engine::Object* root = world->CreateObject("HUD");
    // The board is made before BuildHud, so the notice is already on when the HUD first meets the
    // board. A HUD that only listened for later changes would miss it.
    auto* board = world->CreateObject("UiRequests")->AddComponent<UiRequests>();
    board->SetNotice(Notice::Compass, true);  // asked for before the HUD woke
    ui = BuildHud(*world, &root->transform);
    Tick(3);
    ASSERT_NE(ui->featureButtons.compassNotice, nullptr);
    EXPECT_TRUE(ui->featureButtons.compassNotice->activeSelf()) << "a dot lit before the HUD woke shows";
    const std::pair<Notice, engine::Object*> cases[] = {
        {Notice::Compass, ui->featureButtons.compassNotice},
        {Notice::UpgradeStaff, ui->featureButtons.noticeUpgradeStaff},
        {Notice::Shop, ui->featureButtons.noticeShop},
    };
    // The compass dot is still lit here, so its first call repeats a notice that is already on,
    // while the other two are newly asked for. No Tick follows either call: a dot has to change
    // within SetNotice itself.
    for (const auto& [notice, dot] : cases) {
        const int n = static_cast<int>(notice);
        ASSERT_NE(dot, nullptr) << n;
        board->SetNotice(notice, true);
        EXPECT_TRUE(dot->activeSelf()) << n;
        board->SetNotice(notice, false);
        EXPECT_FALSE(dot->activeSelf()) << n;
    }
    board->SetNotice(Notice::Funding, true);  // this layout has no funding dot: nothing to light
    // The board keeps the notice even though the HUD has nothing to show for it.
    EXPECT_TRUE(board->IsNoticeOn(Notice::Funding));
}

TEST_F(HudRequests, TheStaffButtonShowsWhileBoundAndRunsTheAction) {
    Build();
    ASSERT_NE(ui->featureButtons.buttonUpgradeStaff, nullptr);
    EXPECT_FALSE(ui->featureButtons.buttonUpgradeStaff->activeSelf());
    int pressed = 0;
    int* count = &pressed;
    // The two hold the same value on purpose: a binding is known by its owner's address, and two
    // separate objects never share one.
    const int owner = 0, other = 0;
    // The action holds a copy of the pointer, so pressed must outlive the binding; it does, since
    // the owner unbinds before the test ends.
    requests->BindButton(HudButton::Staff, &owner, [count] { ++*count; });
    // The button must appear within BindButton, with no frame in between.
    EXPECT_TRUE(ui->featureButtons.buttonUpgradeStaff->activeSelf());
    std::string why;
    ASSERT_TRUE(engine::UiDriver::Click(*world, ui->featureButtons.buttonUpgradeStaff, &why)) << why;
    EXPECT_EQ(pressed, 1);
    requests->UnbindButton(HudButton::Staff, &other);
    EXPECT_TRUE(ui->featureButtons.buttonUpgradeStaff->activeSelf()) << "only the owner unbinds";
    requests->UnbindButton(HudButton::Staff, &owner);
    EXPECT_FALSE(ui->featureButtons.buttonUpgradeStaff->activeSelf());
}

}  // namespace
