// Stored settings: defaults on a fresh install, what the setters store and log, and the contact
// mail link, whose parts are percent-encoded so that nothing put into it can change the mail.
#include "settings/SettingsManager.h"
#include "platform/engine/PlatformServices.h"
#include "platform/engine/UserDefault.h"
#include "platform/headless/EffectLog.h"
#include "settings/MailLink.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::EffectLog;

// Sets up a world without launching the game, which is enough for settings and platform calls. The
// settings tests write through the static setters, then read back the stored value and drain the
// effect log to see which events were recorded. Draining empties the log, so its place before or
// after a call decides what is counted. The mail tests mostly need no world, because body and link
// are built from plain text arguments; only opening the link reads the platform values and leaves
// effects behind.
testing_support::WorldOptions bareWorld() {
    testing_support::WorldOptions options;
    options.launchGame = false;
    return options;
}

TEST(StoredSettings, AFreshInstallHasSoundAndAutoCompleteOnAndDrawsOneCard) {
    testing_support::TestWorld world(bareWorld());
    EXPECT_TRUE(SettingsManager::getSoundEnabled());
    EXPECT_TRUE(SettingsManager::getAutoCompleteEnabled());
    EXPECT_FALSE(SettingsManager::getThreeCardMode());
    EXPECT_EQ(SettingsManager::getTotalDailyChallengeScore(), 0);
}

TEST(StoredSettings, EverySetterStoresAndLogsItsEventAlsoWhenNothingChanges) {
    // One row drives one setter with one value; the getter must belong to the same setting.
    struct Case {
        std::function<void(bool)> set;
        std::function<bool()> get;
        bool value;
        const char* action;
        const char* label;
        int eventValue;
    };
    // The last row of each setting decides what the checks after the reload expect, so reordering
    // the rows can change those results.
    const Case cases[] = {
        {SettingsManager::setThreeCardMode, SettingsManager::getThreeCardMode, true,
         "enableThreeCardsMode", "User enabled the three cards mode", 1},
        {SettingsManager::setThreeCardMode, SettingsManager::getThreeCardMode, false,
         "disableThreeCardsMode", "User disabled the three cards mode", 0},
        {SettingsManager::setSoundEnabled, SettingsManager::getSoundEnabled, false, "disableSounds",
         "User disabled the sounds", 0},
        {SettingsManager::setSoundEnabled, SettingsManager::getSoundEnabled, true, "enableSounds",
         "User enabled the sounds", 1},
        {SettingsManager::setAutoCompleteEnabled, SettingsManager::getAutoCompleteEnabled, false,
         "disableAutoComplete", "User disabled autoComplete", 0},
        {SettingsManager::setAutoCompleteEnabled, SettingsManager::getAutoCompleteEnabled, true,
         "enableAutoComplete", "User enabled autoComplete", 1},
    };
    testing_support::TestWorld world(bareWorld());
    for (const Case& c : cases) {
        // Drops whatever earlier rows or the start of the world logged, so that exactly the two
        // calls below are counted.
        EffectLog::getInstance()->drain();
        c.set(c.value);
        c.set(c.value); // the same value again: logged again
        EXPECT_EQ(c.get(), c.value) << c.action;
        // Taken once into a variable, because a second drain would find the log already empty.
        std::vector<EffectLog::AnalyticsEvent> events = EffectLog::getInstance()->drain().events;
        ASSERT_EQ(events.size(), 2u) << c.action;
        for (const auto& e : events) {
            EXPECT_EQ(e.category, "USER_ACTIONS");
            EXPECT_EQ(e.action, c.action);
            EXPECT_EQ(e.label, c.label);
            EXPECT_EQ(e.value, c.eventValue);
        }
    }
    // The values survive a reload of the store, as they would a restart.
    engine::UserDefault::getInstance()->reload();
    EXPECT_FALSE(SettingsManager::getThreeCardMode());
    EXPECT_TRUE(SettingsManager::getSoundEnabled());
    EXPECT_TRUE(SettingsManager::getAutoCompleteEnabled());
}

TEST(StoredSettings, TheDailyChallengeTotalIsStoredWithoutAnEvent) {
    testing_support::TestWorld world(bareWorld());
    SettingsManager::setTotalDailyChallengeScore(4321);
    EXPECT_EQ(SettingsManager::getTotalDailyChallengeScore(), 4321);
    // Nothing is drained before the setter, so this also relies on a bare world logging no event
    // when it starts.
    EXPECT_TRUE(EffectLog::getInstance()->drain().events.empty());
}

TEST(ContactMail, TheBodyIsTheWorkedExampleByteForByte) {
    std::string body = SettingsManager::contactMailBody("8.1.0", "3.2");
    EXPECT_EQ(body, "Platform:%20Android%20(Google Play)%0D%0APlatform%20Version:%208.1.0%0D%0AApp"
                    "%20version:%203.2%0D%0A%0D%0ADear%20Brannock%20Studios,%0D%0A");
    // The body goes into the link as it is, already encoded. Encoding it again would turn %0D into
    // %250D, and the mail would show the escapes as text.
    EXPECT_EQ(SettingsManager::contactMailUrl("help@studio.example", body),
              "mailto:help@studio.example?subject=Korvella&body=" + body);
}

TEST(ContactMail, VersionTextFromTheDeviceCannotAddRecipientsHeadersOrFields) {
    // Version texts as a hostile or broken platform might report them.
    std::string body = SettingsManager::contactMailBody(
        "9&cc=x@evil.example\r\nBcc: y@evil.example", "1.0?to=z@evil.example#frag %41");
    std::string url = SettingsManager::contactMailUrl("help@studio.example", body);
    std::string query = url.substr(url.find('?') + 1);
    // First and last position are equal only if the character occurs once, so the question mark in
    // the version text must have become an escape.
    EXPECT_EQ(url.find('?'), url.rfind('?')) << url;
    // A raw ampersand from the version text would start another field, such as cc, after the body.
    EXPECT_EQ(query.find('&'), query.rfind('&')) << "only the one before body=: " << url;
    // A raw line break could start a new header line, and a raw # would cut the link off as a
    // fragment.
    EXPECT_EQ(url.find_first_of("\r\n#"), std::string::npos) << url;
    // The one raw space is the fixed platform text's.
    EXPECT_EQ(url.find(' '), url.rfind(' ')) << url;
    // Traced: & gives %26, = gives %3D, the line break gives %0D%0A and the space gives %20, while
    // @ and the colon stay as they are.
    EXPECT_NE(url.find("9%26cc%3Dx@evil.example%0D%0ABcc:%20y@evil.example"), std::string::npos)
        << url;
    // Left alone, %41 would be decoded to the letter A by the mail program; as %2541 it comes out
    // as the text %41 again.
    EXPECT_NE(url.find("%2541"), std::string::npos) << "a percent sign is encoded itself";
}

TEST(ContactMail, PercentEncodingKeepsOnlyTheSafeMarks) {
    // Encoding works on bytes, not characters: the accented letter is two bytes in UTF-8 and gives
    // two escapes, with upper-case hex digits. A plus sign must be escaped too, because some
    // readers take it for a space.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"(Google Play), ok!", "(Google%20Play),%20ok!"},
        {"a+b=c&d?e#f%g", "a%2Bb%3Dc%26d%3Fe%23f%25g"},
        {"line\r\nnext", "line%0D%0Anext"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mail_link::percentEncode(c.text), c.encoded) << c.text;
    // The address is encoded as well, so a question mark inside it cannot begin the query early;
    // an empty body still leaves the body field in place.
    EXPECT_EQ(SettingsManager::contactMailUrl("a?cc=b@x.example", ""),
              "mailto:a%3Fcc%3Db@x.example?subject=Korvella&body=");
}

TEST(ContactMail, OpeningItHandsTheLinkToThePlatformAndLogsTheEvent) {
    testing_support::TestWorld world(bareWorld());
    engine::PlatformServices* platform = engine::PlatformServices::get();
    // The platform values must be set before openContact, which builds the link from them.
    platform->setTargetPlatform(engine::TargetPlatform::Android);
    platform->setOsVersion("8.1.0");
    platform->setAppVersion("3.2");
    SettingsManager::openContact();
    // One drain delivers both the opened links and the events, so both are checked on this result.
    EffectLog::Effects effects = EffectLog::getInstance()->drain();
    ASSERT_EQ(effects.urls.size(), 1u);
    // The address comes from the shipped build settings.
    EXPECT_EQ(effects.urls[0].rfind("mailto:support@korvella.example?subject=Korvella&body="
                                    "Platform:%20Android%20(Google Play)%0D%0A",
                                    0),
              0u)
        << effects.urls[0];
    ASSERT_EQ(effects.events.size(), 1u);
    EXPECT_EQ(effects.events[0].action, "openContactLink");
    EXPECT_EQ(effects.events[0].label, "User opened the contact link");
    EXPECT_EQ(effects.events[0].value, 1);
}

} // namespace
