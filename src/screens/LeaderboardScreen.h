// The local leaderboards over the board: a dimmed backdrop, a panel on the popup art with the
// title and a row for each board (its name on the left, its best score on the right), closed by a
// tap anywhere.
#pragma once

#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

#include <string>
#include <vector>

class LeaderboardScreen final : public engine::Node {
public:
    static constexpr const char* kName = "LeaderboardScreen";
    // Replaces one already shown; added to the running scene above everything but the ads. Each
    // line of text is a row; a line "name: value" shows its name and its value in two columns.
    static void present(const std::string& title, const std::string& text);
    // The one on screen, or null.
    static LeaderboardScreen* getShown();

    LeaderboardScreen() = default;
    ~LeaderboardScreen() override;

    const std::string& getText() const { return text; }
    // The panel's box in design points, for tests and screenshots.
    engine::Rect getPanelBox() const;
    void close();
    // Lays the backdrop, the panel and its texts out again for the new visible size.
    void applicationScreenSizeChanged();

private:
    bool init(const std::string& title, const std::string& text);
    void layout();

    std::string text;
    engine::RefPtr<engine::LayerColor> dim;
    engine::RefPtr<engine::Sprite> panel;
    engine::RefPtr<engine::Label> title;
    engine::RefPtr<engine::Label> hint;
    // One of each per row, in the text's order.
    std::vector<engine::RefPtr<engine::Label>> names;
    std::vector<engine::RefPtr<engine::Label>> values;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
};
