// The privacy and contact submenu over the settings menu: its links, the contact mail, back,
// the automation dump of both menus, and links from the build settings that are not web pages.
#include "MenuFixture.h"

#include "app/StateDump.h"
#include "piles/Deck.h"
#include "platform/engine/FileUtils.h"
#include "platform/plugins/BuildSettings.h"
#include "settings/SettingsManager.h"

#include <nlohmann/json.hpp>

#include <fstream>

using menu_test::countOf;
using menu_test::eventCount;
using menu_test::kClick;
using menu_test::MenuWorld;

namespace {

// Drives the privacy and contact submenu by touches in a launched game and reads the outcome from
// the menus, the effect log and the automation dump. Tests reach the submenu through this helper,
// then tap targets by name. Draining empties the log, so where a test drains decides which taps
// its effects are counted for. The assertion here ends only the helper, not the test that called
// it.
void openPrivacy(MenuWorld& m) {
    m.openMenu();
    m.tap("settings.privacy");
    ASSERT_TRUE(m.menu()->isPrivacyMenuOpen());
}

TEST(PrivacySettingsMenu, OpensSilentlyOverTheSettingsMenuAndGoesBackToIt) {
    MenuWorld m;
    openPrivacy(m);
    // openMenu has already drained the HUD button's click, so this covers the tap on the privacy
    // row alone.
    EXPECT_TRUE(m.drain().sounds.empty());
    EXPECT_GT(m.target("privacy.terms").size.width, 0);
    // A target that is not reported comes back as an empty box, hence the test for zero width.
    EXPECT_EQ(m.target("settings.close").size.width, 0) << "the submenu covers the menu";
    m.tap("privacy.back");
    EXPECT_FALSE(m.menu()->isPrivacyMenuOpen());
    EXPECT_TRUE(m.board()->isSettingsMenuOpen());
    m.tap("settings.sound"); // the settings menu takes touches again
    // Sound is on in a new world, so one tap that gets through turns it off.
    EXPECT_FALSE(SettingsManager::getSoundEnabled());
}

TEST(PrivacySettingsMenu, TheLinksOpenTheBuildsPagesAndTheContactMail) {
    MenuWorld m;
    openPrivacy(m);
    plugins::BuildSettings* build = plugins::BuildSettings::getInstance();
    m.tap("privacy.terms");
    m.tap("privacy.policy");
    engine::EffectLog::Effects pages = m.drain();
    // Both taps are drained together, so the list also fixes their order: terms first, then
    // policy.
    EXPECT_EQ(pages.urls, (std::vector<std::string>{build->getTermsUrl(), build->getPrivacyUrl()}));
    EXPECT_TRUE(pages.events.empty());
    EXPECT_TRUE(pages.sounds.empty());

    m.tap("privacy.contact");
    engine::EffectLog::Effects contact = m.drain();
    ASSERT_EQ(contact.urls.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; what follows the question mark is left open.
    EXPECT_EQ(contact.urls[0].rfind("mailto:" + build->getSupportMailAddress() + "?", 0), 0u);
    EXPECT_EQ(countOf(contact.sounds, kClick), 2) << "one click before the mail, one after";
    EXPECT_EQ(eventCount(contact, "openContactLink"), 1);
    EXPECT_TRUE(m.menu()->isPrivacyMenuOpen());
}

TEST(PrivacySettingsMenu, ATouchOutsideEveryRowDoesNothingAndReachesNothingBeneath) {
    MenuWorld m;
    openPrivacy(m);
    // The stock lies beneath the submenu: a touch that leaked through would turn a card and fill
    // the shown cards checked below.
    m.world().tap(m.board()->getDeck()->getCardBack()->getPosition());
    m.world().tap({5, 5});
    m.world().seconds(0.5);
    engine::EffectLog::Effects effects = m.drain();
    EXPECT_TRUE(effects.urls.empty());
    EXPECT_TRUE(effects.sounds.empty());
    EXPECT_TRUE(m.board()->getDeck()->getShownCards().empty());
    EXPECT_TRUE(m.menu()->isPrivacyMenuOpen());
}

TEST(PrivacySettingsMenu, SurvivesARotation) {
    MenuWorld m;
    openPrivacy(m);
    m.world().host().resize(1334, 750);
    m.world().seconds(0.3);
    ASSERT_TRUE(m.menu()->isPrivacyMenuOpen());
    // Read again after the resize, because a box taken earlier would belong to the portrait
    // layout.
    engine::Rect terms = m.target("privacy.terms");
    EXPECT_LT(terms.getMaxX(), 0.5f * 1334) << "rows stand in the left half in landscape";
    m.tap("privacy.terms");
    EXPECT_EQ(m.drain().urls.size(), 1u);
}

TEST(PrivacySettingsMenu, TheDumpReportsBothMenusAndTheTargetsOnTop) {
    MenuWorld m;
    m.openMenu();
    // The dump is a snapshot, so it has to be built again after every change.
    nlohmann::json dump = StateDump::build();
    EXPECT_TRUE(dump["screens"]["settings"].get<bool>());
    EXPECT_FALSE(dump["screens"]["privacy"].get<bool>());
    EXPECT_TRUE(dump["targets"].contains("settings.newGame"));
    EXPECT_FALSE(dump["targets"].contains("hud.menu")) << "the menu covers the HUD";

    m.tap("settings.privacy");
    dump = StateDump::build();
    EXPECT_TRUE(dump["screens"]["settings"].get<bool>());
    EXPECT_TRUE(dump["screens"]["privacy"].get<bool>());
    for (const char* name : {"privacy.terms", "privacy.policy", "privacy.contact", "privacy.back"})
        EXPECT_EQ(dump["targets"][name].size(), 4u) << name;
    // Targets of the covered menu are left out although the dump still reports that menu as open.
    EXPECT_FALSE(dump["targets"].contains("settings.newGame"));

    m.tap("privacy.back");
    m.tap("settings.close", 0.5);
    dump = StateDump::build();
    EXPECT_FALSE(dump["screens"]["settings"].get<bool>());
    EXPECT_TRUE(dump["targets"].contains("hud.menu"));
}

TEST(PrivacySettingsMenu, OnlyWebAddressesFromTheBuildSettingsAreOpened) {
    MenuWorld m;
    plugins::BuildSettings* build = plugins::BuildSettings::getInstance();
    // The build settings are a shared singleton, so the original path is kept and loaded again at
    // the end for the tests that follow.
    std::string shipped = build->getPath();
    std::string path = m.world().dataDir() + "/hostile-build-settings.json";
    // The temporary stream closes the file at the end of this statement, before load reads it. One
    // value has a scheme other than the web's, the other starts as a web address but goes on after
    // a space; neither may be opened.
    std::ofstream(path) << R"({"termsUrl": "file:///etc/passwd",
                               "privacyUrl": "https://pages.example/privacy --flag"})";
    ASSERT_TRUE(build->load(path));
    openPrivacy(m);
    m.tap("privacy.terms");
    m.tap("privacy.policy");
    EXPECT_TRUE(m.drain().urls.empty());
    ASSERT_TRUE(build->load(shipped));
}

} // namespace
