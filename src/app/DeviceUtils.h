// What the platform side of the application reports about the device.
#pragma once

#include <string>

class DeviceUtils final {
public:
    // The operating system's version text; empty when the platform does not report one.
    static std::string getPlatformVersion();
};
