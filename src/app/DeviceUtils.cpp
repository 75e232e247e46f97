// Device information from the platform services.
#include "app/DeviceUtils.h"

#include "platform/engine/PlatformServices.h"

std::string DeviceUtils::getPlatformVersion() {
    return engine::PlatformServices::get()->getOsVersion();
}
