// The band telling the player that a daily deal is solvable: its side images open it, the text
// shows for three seconds, then it closes again; seven seconds in all.
#pragma once

#include "platform/engine/Node.h"

// Its nodes are children of the host (the HUD) under fixed names, made when it is shown and
// removed when its sequence ends. The host outlives it.
class SolvableToast final {
public:
    explicit SolvableToast(engine::Node& host);
    // Stops the sequence, which calls back into the toast.
    ~SolvableToast();
    SolvableToast(const SolvableToast&) = delete;
    SolvableToast& operator=(const SolvableToast&) = delete;

    // Shows it from the beginning, laid out for the current screen; ignored while it is showing.
    void show();
    bool isShowing() const { return showing; }
    // Shows a showing toast again from the beginning, for a new screen size.
    void restart();

private:
    void remove();

    engine::Node& host;
    bool showing = false;
};
