// The local leaderboards over the board: a dimmed backdrop, a panel with the title and each
// board's best score, closed by a tap anywhere.
#pragma once

#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"

#include <string>

class LeaderboardScreen final : public engine::Node {
public:
    static constexpr const char* kName = "LeaderboardScreen";
    // Replaces one already shown; added to the running scene above everything but the ads.
    static void present(const std::string& title, const std::string& text);
    // The one on screen, or null.
    static LeaderboardScreen* getShown();

    LeaderboardScreen() = default;
    ~LeaderboardScreen() override;

    const std::string& getText() const { return text; }
    // The panel's box in design points, for tests and screenshots.
    engine::Rect getPanelBox() const;
    void close();
    // Lays the backdrop, the panel and its text out again for the new visible size.
    void applicationScreenSizeChanged();

private:
    bool init(const std::string& title, const std::string& text);
    void layout();

    std::string text;
    engine::RefPtr<engine::LayerColor> dim;
    engine::RefPtr<engine::LayerColor> panel;
    engine::RefPtr<engine::Label> title;
    engine::RefPtr<engine::Label> lines;
    engine::RefPtr<engine::Label> hint;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
};
