// Popup panel and its illustration, the calendar pieces and the menu and win headers.
#pragma once

#include "AssetClass.h"
#include "Image.h"

#include <string>

// Larger decorated pieces of the menus and overlays.
class PanelArt final {
public:
    // Restart confirmation panel; roundBottom false leaves the lower corners square (phone sheet).
    static Image popupPanel(int width, int height, bool roundBottom);
    // Fanned cards under a circular restart arrow; padBottom transparent rows below.
    static Image popupPicture(int width, int height, int padBottom);
    // Ribbon title banner ("DAILY CHALLENGE") with calendar emblems.
    static Image dailyHeader(int width, int height);
    // Game logo for the settings menu header.
    static Image menuHeader(int width, int height);
    // Calendar cell markers: completed, selected, selected and completed.
    static Image completedMarker(int size);
    static Image selectedMarker(int size, bool done);
    // Soft dark pill behind the calendar's date line.
    static Image infoShadow(int width, int height);
    // Medal flip frame i of 0..21: 0 is the plain silver side, 21 the gold side.
    static Image medal(int width, int height, int frame);
};
