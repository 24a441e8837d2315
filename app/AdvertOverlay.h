#pragma once
// The desktop advert: while the world's advert service has one on screen, a
// full-screen panel over the game with its countdown and a close button. It
// takes every press meanwhile (releases still reach the game); the close
// button (or Back) ends the advert early, which forfeits its reward.
#include <SDL.h>

struct ImDrawList;

namespace engine {
class Ads;
}

namespace app {

class FontSet;

class AdvertOverlay {
  public:
    // True when the overlay took the event (an advert is on screen); `w`, `h`: the window in points.
    static bool Handle(const SDL_Event& e, engine::Ads& ads, int w, int h);
    static void Draw(ImDrawList* list, const engine::Ads& ads, const FontSet& fonts, int w, int h);

    struct Rect {
        float x = 0, y = 0, size = 0;
        bool Contains(float px, float py) const {
            return px >= x && px <= x + size && py >= y && py <= y + size;
        }
    };
    // The close button, top right, sized with the window's height.
    static Rect CloseButton(int w, int h);
};

}  // namespace app
