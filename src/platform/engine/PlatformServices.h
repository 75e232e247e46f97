// The application's platform side: open a URL, system message box, platform kind, density,
// versions.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class TargetPlatform { Android, IPhone, IPad, Desktop };

// Text form used by --platform: "android", "iphone", "ipad", "desktop".
const char* targetPlatformName(TargetPlatform platform);
std::optional<TargetPlatform> parseTargetPlatform(const std::string& text);

// One implementation per back end (desktop, recording), installed with set(). The platform kind,
// density and versions are plain values owned by whoever creates the service.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Asks the system to open a web or mail address; false when it could not be handed over.
    virtual bool openURL(const std::string& url) = 0;
    virtual void messageBox(const std::string& text, const std::string& title) = 0;

    TargetPlatform getTargetPlatform() const { return platform_; }
    void setTargetPlatform(TargetPlatform platform) { platform_ = platform; }
    float getDpi() const { return dpi_; }
    void setDpi(float dpi) { dpi_ = dpi; }
    // Operating system version text, as the contact mail reports it.
    const std::string& getOsVersion() const { return osVersion_; }
    void setOsVersion(const std::string& version) { osVersion_ = version; }
    // Application version text.
    const std::string& getAppVersion() const { return appVersion_; }
    void setAppVersion(const std::string& version) { appVersion_ = version; }

    // The installed service; until one is set, a silent stand-in that only logs.
    static PlatformServices* get();
    static void set(std::unique_ptr<PlatformServices> services);

private:
    TargetPlatform platform_ = TargetPlatform::Desktop;
    float dpi_ = 160.0f;
    std::string osVersion_;
    std::string appVersion_ = "1.0";
};

} // namespace engine
