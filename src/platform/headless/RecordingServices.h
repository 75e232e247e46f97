// The outward services of a headless run: analytics, leaderboards and share recorded for the
// dump and the tests, and no ads.
#pragma once

namespace plugins {

class RecordingServices final {
public:
    // Puts the recording doubles (and no ads) into the plugin registry, replacing what it held.
    static void install();
};

} // namespace plugins
