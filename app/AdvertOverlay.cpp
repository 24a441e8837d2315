/*
 * Paints a full-screen advert panel and decides which input events it swallows while one is
 * showing. Handle and Draw both take the button's place from CloseButton, so the circle on screen
 * and the area that ends the advert agree as long as both get the same window size. Nothing is
 * remembered between calls: each asks the advert service whether one is showing and otherwise does
 * nothing.
 */
#include "app/AdvertOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Fonts.h"
#include "engine/platform/Ads.h"

namespace app {

AdvertOverlay::Rect AdvertOverlay::CloseButton(int w, int h) {
    // The 44-point floor holds up to a height of about 628. At 540 x 960 the side is 67.2 and the
    // margin 26.88, which puts the left edge at 445.92.
    const float size = std::max(44.0f, static_cast<float>(h) * 0.07f);
    const float margin = size * 0.4f;
    return {static_cast<float>(w) - size - margin, margin, size};
}

bool AdvertOverlay::Handle(const SDL_Event& e, engine::Ads& ads, int w, int h) {
    if (!ads.IsShowing()) return false;
    const Rect close = CloseButton(w, h);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT &&
                close.Contains(static_cast<float>(e.button.x), static_cast<float>(e.button.y)))
                ads.Close();
            return true;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window, unlike mouse positions, so
            // they are scaled first: 0.9 across a 540-wide window is 486.
            if (close.Contains(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)))
                ads.Close();
            return true;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) ads.Close();
            return true;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERMOTION:
            return true;
        default:  // releases still reach the game, so nothing stays held after the advert
            return false;
    }
}

void AdvertOverlay::Draw(ImDrawList* list, const engine::Ads& ads, const FontSet& fonts, int w, int h) {
    if (!list || !ads.IsShowing()) return;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    list->AddRectFilled({0, 0}, {fw, fh}, IM_COL32(24, 28, 40, 245));
    // A plain card where the network's creative would play.
    const float cardW = std::min(fw * 0.8f, fh * 0.6f), cardH = cardW * 0.6f;
    const ImVec2 cardMin{(fw - cardW) * 0.5f, (fh - cardH) * 0.5f};
    list->AddRectFilled(cardMin, {cardMin.x + cardW, cardMin.y + cardH}, IM_COL32(245, 170, 60, 255),
                        cardW * 0.04f);

    // Measures with the same font and size it draws with, or the text would sit off centre. Pick
    // returns null until fonts are loaded, so loading must come first.
    auto centred = [&](float points, float y, ImU32 colour, const std::string& text) {
        ImFont* font = fonts.Pick(points, text);
        const ImVec2 extent = font->CalcTextSizeA(points, fw, 0, text.c_str());
        list->AddText(font, points, {(fw - extent.x) * 0.5f, y}, colour, text.c_str());
    };
    const float title = std::max(20.0f, fh * 0.05f);
    centred(title, cardMin.y + cardH * 0.3f, IM_COL32(255, 255, 255, 255), "Advert");
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only once no time remains.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, ads.RemainingSeconds())));
    centred(title * 0.6f, cardMin.y + cardH + title * 0.6f, IM_COL32(235, 235, 240, 255),
            "Reward in " + std::to_string(seconds) + " s");
    centred(title * 0.45f, cardMin.y + cardH + title * 1.6f, IM_COL32(180, 185, 200, 255),
            "Closing now forfeits the reward");

    const Rect close = CloseButton(w, h);
    const ImVec2 centre{close.x + close.size * 0.5f, close.y + close.size * 0.5f};
    list->AddCircleFilled(centre, close.size * 0.5f, IM_COL32(240, 240, 245, 255));
    const float arm = close.size * 0.2f;
    const ImU32 dark = IM_COL32(40, 44, 60, 255);
    list->AddLine({centre.x - arm, centre.y - arm}, {centre.x + arm, centre.y + arm}, dark,
                  close.size * 0.08f);
    list->AddLine({centre.x - arm, centre.y + arm}, {centre.x + arm, centre.y - arm}, dark,
                  close.size * 0.08f);
}

}  // namespace app
