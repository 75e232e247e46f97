// Ads service of the "none" mode: nothing ever loads, so new games start at once.
#pragma once

#include "platform/plugins/AdsService.h"

namespace plugins {

class NoAds final : public AdsService {
public:
    void init() override {}
    void setListener(AdsListener* listener) override { (void)listener; }
    void cache(const std::string& unitName) override { (void)unitName; }
    void show(const std::string& unitName) override { (void)unitName; }
    void hide(const std::string& unitName) override { (void)unitName; }
    bool isAvailable(const std::string& unitName) override {
        (void)unitName;
        return false;
    }
};

} // namespace plugins
