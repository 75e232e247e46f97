// What the simulated ads service shows on screen: a band under the board marked as a banner ad
// placeholder, and an interstitial placeholder over everything with a close button. Added to the
// scene by the app when the simulated service is in use; draws nothing for any other service.
#pragma once

#include "platform/engine/EventListenerTouchOneByOne.h"
#include "platform/engine/Label.h"
#include "platform/engine/LayerColor.h"
#include "platform/engine/Node.h"

class AdPlaceholders final : public engine::Node {
public:
    static constexpr const char* kName = "AdPlaceholders";
    static engine::RefPtr<AdPlaceholders> create();

    AdPlaceholders();
    ~AdPlaceholders() override;

    // Follows the service's state (the banner's unit and visibility, the interstitial); also
    // runs ten times a second by itself.
    void refresh();

    // The close button of the interstitial in design points; empty while none is shown.
    engine::Rect getCloseButtonBox() const;

private:
    bool init();
    void layout();

    engine::RefPtr<engine::LayerColor> banner;
    engine::RefPtr<engine::Label> bannerLabel;
    engine::RefPtr<engine::LayerColor> cover;
    engine::RefPtr<engine::Label> coverLabel;
    engine::RefPtr<engine::LayerColor> closeButton;
    engine::RefPtr<engine::Label> closeLabel;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener;
    engine::Size laidOutSize;
    bool laidOut = false;
};
