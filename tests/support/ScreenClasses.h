// The four screen classes as devices a test world is launched on, for tests parameterised over
// them.
#pragma once

#include "platform/engine/Geometry.h"
#include "platform/engine/PlatformServices.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testing_support {

struct Screen {
    const char* name;
    engine::Size frame;
    engine::TargetPlatform platform;
    float dpi;
};

inline const Screen kPhonePortrait{
    "PhonePortrait", {750, 1334}, engine::TargetPlatform::IPhone, 326};
inline const Screen kPhoneLandscape{
    "PhoneLandscape", {1334, 750}, engine::TargetPlatform::IPhone, 326};
// A phone of 19.5:9 held sideways: wider than the phone design.
inline const Screen kWidePhoneLandscape{
    "WidePhoneLandscape", {2436, 1125}, engine::TargetPlatform::IPhone, 458};
inline const Screen kTabletPortrait{
    "TabletPortrait", {1536, 2048}, engine::TargetPlatform::IPad, 264};
inline const Screen kTabletLandscape{
    "TabletLandscape", {2048, 1536}, engine::TargetPlatform::IPad, 264};

inline std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.name;
}

// Test names by screen class, for INSTANTIATE_TEST_SUITE_P.
inline std::string screenName(const ::testing::TestParamInfo<Screen>& info) {
    return info.param.name;
}

} // namespace testing_support
