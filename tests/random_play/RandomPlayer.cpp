// The random player's choice of events.
#include "random_play/RandomPlayer.h"

#include <cmath>
#include <cstdio>

namespace random_play {

using engine::Size;
using engine::TargetPlatform;
using engine::Vec2;

const std::vector<DeviceProfile>& deviceProfiles() {
    // At 160 dpi a portrait screen is a tablet and a wide landscape one a phone; at 240 dpi a
    // portrait screen is a phone and a 4:3 landscape one a tablet.
    static const std::vector<DeviceProfile> profiles = {
        {"phone",
         TargetPlatform::IPhone,
         "iphone",
         326,
         {{750, 1334}, {1334, 750}, {1125, 2436}, {2436, 1125}, {640, 960}}},
        {"tablet",
         TargetPlatform::IPad,
         "ipad",
         264,
         {{1536, 2048}, {2048, 1536}, {768, 1024}, {2732, 2048}}},
        {"android160",
         TargetPlatform::Android,
         "android",
         160,
         {{768, 1024}, {1024, 768}, {2400, 1000}, {1000, 2400}}},
        {"android240",
         TargetPlatform::Android,
         "android",
         240,
         {{720, 1280}, {1280, 720}, {1024, 768}, {768, 1024}}},
        {"desktop",
         TargetPlatform::Desktop,
         "desktop",
         326,
         {{540, 960}, {960, 540}, {1080, 1920}}},
    };
    return profiles;
}

const char* servicesName(Services services) {
    switch (services) {
    case Services::kNone:
        return "no ads";
    case Services::kSimulatedAds:
        return "simulated ads";
    case Services::kAdsAndLocalBoards:
        return "simulated ads, local leaderboards";
    }
    return "?";
}

namespace {
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}
Vec2 pointOf(const nlohmann::json& xy) {
    return {xy[0].get<float>(), xy[1].get<float>()};
}
} // namespace

RandomPlayer::RandomPlayer(uint32_t seed, const DeviceProfile& device, Services services)
    : rng_(seed), device_(device), services_(services) {}

double RandomPlayer::uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
}
int RandomPlayer::pick(int count) {
    return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(rng_);
}
bool RandomPlayer::chance(double p) {
    return uniform(0, 1) < p;
}

std::string RandomPlayer::waitFrames(int frames) {
    // n/60 written with six decimals comes back as exactly n frames.
    char text[32];
    std::snprintf(text, sizeof text, "wait %.6f", double(frames) / 60.0);
    return text;
}

int RandomPlayer::freeFinger() const {
    for (int f = 0; f < kFingers; ++f)
        if (!down_[f]) return f;
    return -1;
}

Vec2 RandomPlayer::cardPoint(const nlohmann::json& dump) {
    std::vector<const nlohmann::json*> cards;
    for (const auto& card : dump["waste"])
        cards.push_back(&card);
    for (const auto& column : dump["columns"])
        for (const auto& card : column)
            cards.push_back(&card);
    for (const auto& foundation : dump["foundations"])
        for (const auto& card : foundation)
            cards.push_back(&card);
    if (cards.empty()) return pilePoint(dump);
    // Top cards more often: most plays start there.
    const nlohmann::json& card = *cards[size_t(
        chance(0.5) ? cards.size() - 1 - size_t(pick(std::min<int>(8, int(cards.size()))))
                    : size_t(pick(int(cards.size()))))];
    float w = dump["cardSize"][0].get<float>(), h = dump["cardSize"][1].get<float>();
    return {card["x"].get<float>() + float(uniform(-0.45, 0.45)) * w,
            card["y"].get<float>() + float(uniform(-0.45, 0.45)) * h};
}

Vec2 RandomPlayer::pilePoint(const nlohmann::json& dump) {
    const nlohmann::json& slots = dump["slots"];
    std::vector<Vec2> points = {pointOf(slots["stock"])};
    for (const char* group : {"waste", "columns", "foundations"})
        for (const auto& xy : slots[group])
            points.push_back(pointOf(xy));
    Vec2 p = points[size_t(pick(int(points.size())))];
    float w = dump["cardSize"][0].get<float>(), h = dump["cardSize"][1].get<float>();
    // Columns reach down the screen: a point below a column's slot lands on its run.
    return {p.x + float(uniform(-0.4, 0.4)) * w, p.y + float(uniform(-3.0, 0.4)) * h};
}

Vec2 RandomPlayer::boxPoint(const nlohmann::json& box, double margin) {
    float x = box[0].get<float>(), y = box[1].get<float>(), w = box[2].get<float>(),
          h = box[3].get<float>();
    return {x + w * float(uniform(-margin, 1 + margin)),
            y + h * float(uniform(-margin, 1 + margin))};
}

Vec2 RandomPlayer::targetPoint(const nlohmann::json& dump, const std::string& name) {
    // Mostly inside, sometimes just over the edge.
    return boxPoint(dump["targets"][name], 0.05);
}

Vec2 RandomPlayer::anyPoint(const nlohmann::json& dump) {
    float w = dump["visible"]["w"].get<float>(), h = dump["visible"]["h"].get<float>();
    if (chance(0.1))
        return {float(uniform(-1e5, 1e5)), float(uniform(-1e5, 1e5))}; // far off screen
    return {float(uniform(0, w)), float(uniform(0, h))};
}

std::string RandomPlayer::someTarget(const nlohmann::json& dump) {
    // Open screens' buttons first: that is where a player's finger goes.
    std::vector<std::string> screen, hud;
    for (const auto& [name, box] : dump["targets"].items())
        (name.rfind("hud.", 0) == 0 ? hud : screen).push_back(name);
    if (!screen.empty() && (hud.empty() || chance(0.75)))
        return screen[size_t(pick(int(screen.size())))];
    if (!hud.empty()) return hud[size_t(pick(int(hud.size())))];
    return "";
}

Vec2 RandomPlayer::somePoint(const nlohmann::json& dump) {
    switch (pick(8)) {
    case 0:
    case 1:
    case 2:
        return cardPoint(dump);
    case 3:
    case 4:
        return pilePoint(dump);
    case 5:
    case 6:
        if (std::string name = someTarget(dump); !name.empty()) return targetPoint(dump, name);
        return pilePoint(dump);
    default:
        return anyPoint(dump);
    }
}

void RandomPlayer::down(std::vector<std::string>& lines, int finger, Vec2 p) {
    lines.push_back("down " + number(p.x) + " " + number(p.y) + " " + std::to_string(finger));
    down_[size_t(finger)] = true;
    at_[size_t(finger)] = p;
}
void RandomPlayer::move(std::vector<std::string>& lines, int finger, Vec2 p) {
    lines.push_back("move " + number(p.x) + " " + number(p.y) + " " + std::to_string(finger));
    at_[size_t(finger)] = p;
}
void RandomPlayer::up(std::vector<std::string>& lines, int finger, Vec2 p) {
    lines.push_back("up " + number(p.x) + " " + number(p.y) + " " + std::to_string(finger));
    down_[size_t(finger)] = false;
}

void RandomPlayer::tap(std::vector<std::string>& lines, Vec2 p) {
    int finger = freeFinger();
    if (finger < 0) return;
    down(lines, finger, p);
    if (chance(0.3)) lines.push_back(waitFrames(1 + pick(8)));
    up(lines, finger, p);
}

void RandomPlayer::drag(std::vector<std::string>& lines, Vec2 from, Vec2 to) {
    int finger = freeFinger();
    if (finger < 0) return;
    down(lines, finger, from);
    int steps = 1 + pick(12);
    for (int i = 1; i <= steps; ++i) {
        lines.push_back(waitFrames(1));
        move(lines, finger, from + (to - from) * (float(i) / float(steps)));
    }
    up(lines, finger, to);
}

void RandomPlayer::rotate(std::vector<std::string>& lines) {
    Size frame = device_.frames[size_t(pick(int(device_.frames.size())))];
    if (chance(0.1)) frame = Size(float(1 + pick(4096)), float(1 + pick(4096))); // any size at all
    lines.push_back("resize " + std::to_string(int(frame.width)) + " " +
                    std::to_string(int(frame.height)));
}

bool RandomPlayer::coveredEvent(std::vector<std::string>& lines, const nlohmann::json& dump) {
    const bool interstitial = dump["ads"]["interstitial"].get<bool>();
    const bool panel = dump["screens"]["leaderboard"].get<bool>();
    if (!interstitial && !panel) return false;
    const nlohmann::json& overlay = dump["overlay"];
    const int roll = pick(100);
    if (interstitial) {
        if (roll < 25 && overlay.contains("adClose")) { // the close button, or just beside it
            tap(lines, boxPoint(overlay["adClose"], 0.15));
        } else if (roll < 35) { // closed another way (the script's own line)
            lines.push_back("ad-dismiss");
        } else if (roll < 65) { // the cards, piles and buttons beneath, which must not answer
            if (chance(0.7))
                tap(lines, somePoint(dump));
            else
                drag(lines, cardPoint(dump), pilePoint(dump));
        } else {
            return false;
        }
        return !lines.empty();
    }
    if (roll < 35) { // a tap closes the panel, wherever it lands
        tap(lines, chance(0.5) || !overlay.contains("panel") ? somePoint(dump)
                                                             : boxPoint(overlay["panel"], 0.1));
    } else if (roll < 55) { // turned while it is open
        rotate(lines);
    } else {
        return false;
    }
    return !lines.empty();
}

void RandomPlayer::screenRequest(std::vector<std::string>& lines, const nlohmann::json& dump) {
    const nlohmann::json& targets = dump["targets"];
    const bool boards = chance(0.4);
    static const std::vector<const char*> boardButtons = {"settings.leaderboard",
                                                          "win.leaderboard"};
    static const std::vector<const char*> gameButtons = {"settings.newGame", "restart.ok",
                                                         "win.main", "daily.play"};
    for (const char* name : boards ? boardButtons : gameButtons)
        if (targets.contains(name)) {
            tap(lines, targetPoint(dump, name));
            return;
        }
    // Nothing open asks for it yet: open the menu or the restart popup first.
    const char* opener = boards || chance(0.5) ? "hud.menu" : "hud.restart";
    if (targets.contains(opener)) tap(lines, targetPoint(dump, opener));
}

std::vector<std::string> RandomPlayer::nextEvent(const nlohmann::json& dump) {
    std::vector<std::string> lines;
    if (background_ && chance(0.6)) {
        lines.push_back("foreground");
        background_ = false;
        return lines;
    }
    // A finger held from an earlier event is moved or lifted now and then.
    for (int f = 0; f < kFingers; ++f) {
        if (!down_[size_t(f)] || !chance(0.3)) continue;
        Vec2 to = chance(0.5) ? pilePoint(dump) : somePoint(dump);
        if (chance(0.5)) move(lines, f, at_[size_t(f)] + (to - at_[size_t(f)]) * 0.5f);
        if (chance(0.7))
            up(lines, f, to);
        else
            move(lines, f, to);
        return lines;
    }
    if (coveredEvent(lines, dump)) return lines;
    // The win screen is left at the first tap on its main button: its leaderboard is asked for
    // often enough to be seen while it lasts.
    if (services_ == Services::kAdsAndLocalBoards && dump["targets"].contains("win.leaderboard") &&
        chance(0.3)) {
        tap(lines, targetPoint(dump, "win.leaderboard"));
        if (!lines.empty()) return lines;
    }
    if (services_ != Services::kNone && chance(0.015)) { // the simulated network's fill changes
        lines.push_back(chance(0.7) ? "ad-available on" : "ad-available off");
        return lines;
    }
    const int roll = pick(100);
    if (roll < 22) { // a tap on a card: what a player does most
        tap(lines, cardPoint(dump));
    } else if (roll < 40) { // a drag of a card onto a pile, a card or anywhere
        Vec2 from = cardPoint(dump);
        drag(lines, from,
             chance(0.6)   ? pilePoint(dump)
             : chance(0.5) ? cardPoint(dump)
                           : anyPoint(dump));
    } else if (roll < 52) { // a touchable target on screen
        if (std::string name = someTarget(dump); !name.empty())
            tap(lines, targetPoint(dump, name));
        else
            tap(lines, anyPoint(dump));
    } else if (roll < 60) { // the stock
        tap(lines, pointOf(dump["slots"]["stock"]));
    } else if (roll < 64) { // undo spam
        if (dump["targets"].contains("hud.undo")) {
            int taps = 2 + pick(8);
            for (int i = 0; i < taps; ++i) {
                tap(lines, targetPoint(dump, "hud.undo"));
                if (chance(0.4)) lines.push_back(waitFrames(1 + pick(3)));
            }
        }
    } else if (roll < 68) { // restart, or the menu
        const char* name = chance(0.6) ? "hud.restart" : "hud.menu";
        if (dump["targets"].contains(name)) tap(lines, targetPoint(dump, name));
    } else if (roll < 74) { // a card held by one finger while others play on
        int finger = freeFinger();
        if (finger >= 0) {
            down(lines, finger, cardPoint(dump));
            if (chance(0.7)) {
                lines.push_back(waitFrames(1 + pick(4)));
                move(lines, finger,
                     at_[size_t(finger)] + Vec2{float(uniform(-80, 80)), float(uniform(-80, 80))});
            }
        }
    } else if (roll < 79) { // a rotation or window resize, at any moment
        rotate(lines);
    } else if (roll < 82) { // background, and often back at once
        lines.push_back("background");
        background_ = true;
        if (chance(0.5)) lines.push_back(waitFrames(1 + pick(120)));
        if (chance(0.5)) {
            lines.push_back("foreground");
            background_ = false;
        }
    } else if (roll < 93) { // a wait: mostly short, so that the next event lands mid-animation
        int frames = chance(0.8) ? 1 + pick(20) : chance(0.9) ? 20 + pick(100) : 120 + pick(1200);
        lines.push_back(waitFrames(frames));
    } else if (roll < 96) { // a new game or the leaderboards, through the screen open
        screenRequest(lines, dump);
    } else { // a touch anywhere, even far off the screen
        if (chance(0.5))
            tap(lines, anyPoint(dump));
        else
            drag(lines, anyPoint(dump), anyPoint(dump));
    }
    if (lines.empty()) lines.push_back(waitFrames(1));
    return lines;
}

std::vector<std::string> RandomPlayer::finish() {
    std::vector<std::string> lines;
    for (int f = 0; f < kFingers; ++f)
        if (down_[size_t(f)]) up(lines, f, at_[size_t(f)]);
    if (background_) lines.push_back("foreground");
    background_ = false;
    lines.push_back(waitFrames(180));
    return lines;
}

} // namespace random_play
