// Headless platform side: URLs and message boxes are recorded in the EffectLog, nothing opens.
#pragma once

#include "platform/engine/PlatformServices.h"

namespace engine {

class RecordingPlatformServices final : public PlatformServices {
public:
    RecordingPlatformServices() { setOsVersion("headless"); }

    // Records the URL as asked; returns setOpenResult's value (true by default).
    bool openURL(const std::string& url) override;
    void messageBox(const std::string& text, const std::string& title) override;

    void setOpenResult(bool result) { openResult_ = result; }

private:
    bool openResult_ = true;
};

} // namespace engine
