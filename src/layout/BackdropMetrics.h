// The board's backdrop: the side panels of the phone landscape layout and the dark band behind the
// top row of piles.
#pragma once

#include "platform/engine/Geometry.h"

namespace backdrop_metrics {

// Each side panel of the phone landscape layout is this wide, the left one a little darker.
inline constexpr float kSidePanelWidth = 220;
inline constexpr engine::Color4B kLeftPanelColor{0, 0, 0, 30};
inline constexpr uint8_t kRightPanelOpacity = 15;

// The band behind the stock, waste and foundations reaches this far below the middle of the top
// row's cards, as a share of the card height.
inline constexpr float kTopBandOverhang = 0.03f;
inline constexpr engine::Color4B kTopBandColor{0, 0, 0, 38};

} // namespace backdrop_metrics
