// The one way the game shows, hides and loads ads: the banner of the screen class at the bottom
// of the board and the interstitial between games, over the ads service of the plugin registry.
#pragma once

#include <functional>
#include <memory>
#include <string>

class MyAdMobListener;

// Process-wide; created on first getInstance() and never destroyed.
//
// The banner is shown only while neither blocking mark is set: fullScreenOpen (the settings menu
// or the win screen covers the board) and calendarOpen (the daily challenge calendar does); the
// board sets and clears both. bannerHidden remembers an explicit hideBannerAd() until the next
// showBannerAd(), so a banner that finishes loading meanwhile stays hidden.
class AdMobManager final {
public:
    static AdMobManager* getInstance();

    // Clears both marks, starts the ads service and registers the listener with it.
    void init();

    // "tablet" or "phone" by the screen class at the moment of asking.
    std::string getBannerAdUnitId() const;
    std::string getInterstitialAdUnitId() const { return "interstitial"; }

    void showBannerAd();
    void hideBannerAd();
    void requestBannerAds();
    void cacheInterstitialAd();
    void showInterstitialAd();

    void setFullScreenOpen(bool open) { fullScreenOpen = open; }
    bool isFullScreenOpen() const { return fullScreenOpen; }
    void setCalendarOpen(bool open) { calendarOpen = open; }
    bool isCalendarOpen() const { return calendarOpen; }
    bool isBannerHidden() const { return bannerHidden; }
    // Neither blocking mark nor an explicit hide keeps the banner off the screen.
    bool mayShowBanner() const { return !fullScreenOpen && !calendarOpen && !bannerHidden; }

    // Null before init().
    MyAdMobListener* getListener() const { return listener.get(); }

    // What the app runs, with the current frame size, when an interstitial is dismissed and
    // before the game behind it starts: its screen-size handling (set by the app at start-up).
    using ScreenSizeHandler = std::function<void(int width, int height)>;
    void setScreenSizeHandler(ScreenSizeHandler handler) { screenSizeHandler = std::move(handler); }
    void runScreenSizeHandler() const;

    // What the game last asked of the service, for the state dump: a banner has loaded, the
    // banner was last asked to show (not hide), an interstitial covers the screen.
    bool isBannerLoaded() const { return bannerLoaded; }
    void setBannerLoaded(bool loaded) { bannerLoaded = loaded; }
    bool isBannerRequestedShown() const { return bannerRequestedShown; }
    bool isInterstitialOnScreen() const { return interstitialOnScreen; }
    void setInterstitialOnScreen(bool onScreen) { interstitialOnScreen = onScreen; }
    // "none" (no banner loaded), "hidden" (asked to hide, or covered by an interstitial) or
    // "shown".
    std::string getBannerState() const;

private:
    AdMobManager();
    ~AdMobManager();

    void askServiceToShowBanner();

    std::unique_ptr<MyAdMobListener> listener;
    ScreenSizeHandler screenSizeHandler;
    bool fullScreenOpen = false;
    bool calendarOpen = false;
    bool bannerHidden = false;
    bool bannerLoaded = false;
    bool bannerRequestedShown = false;
    bool interstitialOnScreen = false;
};
