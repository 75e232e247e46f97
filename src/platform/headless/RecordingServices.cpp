// Installing the recording doubles.
#include "platform/headless/RecordingServices.h"

#include "platform/headless/RecordingAnalytics.h"
#include "platform/headless/RecordingLeaderboards.h"
#include "platform/headless/RecordingShare.h"
#include "platform/plugins/NoAds.h"
#include "platform/plugins/PluginRegistry.h"

#include <memory>

namespace plugins {

// Hands newly made doubles to the plugin registry along with their ownership. Each recording
// double starts with zero counters and no listener, while entries already in the EffectLog stay
// there until drained.
void RecordingServices::install() {
    PluginRegistry* plugins = PluginRegistry::getInstance();
    plugins->setAnalytics(std::make_unique<RecordingAnalytics>());
    plugins->setLeaderboards(std::make_unique<RecordingLeaderboards>());
    plugins->setShare(std::make_unique<RecordingShare>());
    plugins->setAds(std::make_unique<NoAds>());
}

} // namespace plugins
