#pragma once
// What the operating system tells a running application about itself, raised
// by whoever runs the world (the window build from its events, the headless
// runner when its run ends) for the components that care: going to the
// background and back, losing and regaining the input focus, quitting.
#include "engine/core/Signal.h"

namespace engine {

class ApplicationEvents {
  public:
    // True: the application goes to the background; false: it comes back.
    Signal<bool> paused;
    // False: the application lost the input focus; true: it has it again.
    Signal<bool> focusChanged;
    // The application is about to end; the world still runs.
    Signal<> quitting;

    void Pause(bool on) { paused.Emit(on); }
    void Focus(bool on) { focusChanged.Emit(on); }
    void Quit() { quitting.Emit(); }
};

}  // namespace engine
