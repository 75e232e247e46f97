// Recording platform services.
#include "platform/headless/RecordingPlatformServices.h"

#include "platform/headless/EffectLog.h"

namespace engine {

// Logs outward requests instead of carrying them out; openURL records the address even when
// openResult_ makes it report failure.
bool RecordingPlatformServices::openURL(const std::string& url) {
    EffectLog::getInstance()->recordUrl(url);
    return openResult_;
}

void RecordingPlatformServices::messageBox(const std::string& text, const std::string& title) {
    EffectLog::getInstance()->recordMessageBox(text, title);
}

} // namespace engine
