// Buttons and panels in the game's flat style: rounded bodies, soft lip, white captions.
#pragma once

#include "IconArt.h"
#include "Image.h"

#include <optional>
#include <string>

// Paints button images; sizes are in pixels of the final image.
class ButtonArt final {
public:
    struct Style {
        Rgba top, bottom, lip;
    };
    static Style green() { return {Draw::hex(0x3fc977), Draw::hex(0x23995a), Draw::hex(0x136b3b)}; }
    static Style gold() { return {Draw::hex(0xffc94d), Draw::hex(0xe59a17), Draw::hex(0xa76506)}; }
    static Style blue() { return {Draw::hex(0x5b92f0), Draw::hex(0x3466d0), Draw::hex(0x1f4395)}; }
    static Style purple() { return {Draw::hex(0x9a74e8), Draw::hex(0x6d47c9), Draw::hex(0x4a2c91)}; }
    static Style teal() { return {Draw::hex(0x2cc7bd), Draw::hex(0x138f8a), Draw::hex(0x0b5e5c)}; }
    static Style grey() { return {Draw::hex(0x7d8c85), Draw::hex(0x5b6a63), Draw::hex(0x3b4641)}; }

    // A wide button with an optional icon before its caption. padY transparent rows above and
    // below the body. Pressed: the body sinks onto its lip and darkens.
    static Image wide(int w, int h, int padY, const std::string& caption, std::optional<IconArt::Icon> icon,
                      const Style& style, bool pressed);
    // HUD button: translucent rounded square with an icon, caption beneath.
    static Image hud(int w, int h, IconArt::Icon icon, const std::string& caption, bool pressed);
    // Round button holding an icon (calendar arrows).
    static Image round(int size, IconArt::Icon icon, bool pressed);
};
