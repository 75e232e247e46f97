// On tablets, the frame around the banner ad at the bottom of the board: a side image either side
// and a translucent band between them. Phones show none.
#pragma once

#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

// Its nodes are children of the host (the HUD), made the first time they are laid out on a
// tablet. The host outlives it.
class BannerFrame final {
public:
    explicit BannerFrame(engine::Node& host);
    BannerFrame(const BannerFrame&) = delete;
    BannerFrame& operator=(const BannerFrame&) = delete;

    // Places the frame for the current screen, making it on the first call on a tablet; hides it
    // on a phone.
    void layout();

private:
    engine::Node& host;
    engine::RefPtr<engine::Sprite> sideLeft;
    engine::RefPtr<engine::Sprite> sideRight;
    engine::RefPtr<engine::LayerColor> band;
};
