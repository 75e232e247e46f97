// Recording analytics double.
#include "platform/headless/RecordingAnalytics.h"

#include "platform/headless/EffectLog.h"

namespace plugins {

// Forwards each event unchanged to the shared EffectLog, so events outlive this object and leave
// with the next drain.
void RecordingAnalytics::logEvent(const std::string& category, const std::string& action,
                                  const std::string& label, int value) {
    engine::EffectLog::getInstance()->recordEvent(category, action, label, value);
}

} // namespace plugins
