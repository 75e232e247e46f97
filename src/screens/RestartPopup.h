// The restart confirmation popup: a dim layer over the board, a panel with a picture, the
// question and the cancel and confirm buttons. Confirming deals the same game again.
#pragma once

#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Node.h"
#include "screens/SpriteButton.h"

// Its nodes are children of the host (the HUD) under fixed names, made on opening and removed on
// closing; while open its listener swallows every touch. The host outlives it.
class RestartPopup final {
public:
    explicit RestartPopup(engine::Node& host);
    ~RestartPopup();
    RestartPopup(const RestartPopup&) = delete;
    RestartPopup& operator=(const RestartPopup&) = delete;

    // Opens it: hides the phone banner, logs the opening, builds and places it, and listens.
    // Nothing while it is already open.
    void show();
    bool isOpen() const { return open; }
    // Places the open popup for the current screen size; nothing while it is closed.
    void layout();
    // The buttons on the host; null while it is closed.
    const SpriteButton* getConfirmButton() const;
    const SpriteButton* getCancelButton() const;

private:
    SpriteButton* button(const char* name) const;
    void onTouchEnded(engine::Touch* touch);
    // The same deal again: a regular game as the game manager's same-deal request, a daily
    // challenge by its index and deal string, without the solvable toast.
    void restartGame();
    void close();

    engine::Node& host;
    bool open = false;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
};
