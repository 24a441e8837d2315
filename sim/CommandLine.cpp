/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks the rules
 * that span several options. The helpers convert one value each and refuse leftover text, so
 * "12abc" is an error and not 12. Parsing stops at the first mistake with a message, and the
 * result then holds whatever was read up to that point. The checks between options wait for the
 * end of the loop, so options may come in any order.
 */
#include "sim/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {
bool ToDouble(const std::string& s, double& out) {
    // stod throws when there is no number or it is out of range; the catch turns both into false.
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        // stod also accepts "inf" and "nan", which would slip through or upset the range checks in
        // Parse, so only finite values pass.
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}
bool ToU64(const std::string& s, uint64_t& out) {
    // For an unsigned type from_chars takes no sign and no leading space, and reports overflow, so
    // "-1", "" and a number above 64 bits all fail.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// "A-B" with A <= B, or a single "A"; at most 64 seeds, one thread each.
bool ToSeedRange(const std::string& s, uint64_t& first, uint64_t& last) {
    const size_t dash = s.find('-');
    // The comma expression copies first into last only once first has parsed: "5" gives 5 to 5.
    if (dash == std::string::npos) return ToU64(s, first) && (last = first, true);
    // The order matters: first <= last is tested before the unsigned subtraction, which would
    // otherwise wrap. "1-64" differs by 63 and passes; "0-64" differs by 64 and fails.
    return ToU64(s.substr(0, dash), first) && ToU64(s.substr(dash + 1), last) && first <= last &&
           last - first < 64;
}
bool ToSize(const std::string& s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    // Each number must end exactly where its part ends: in "540x960" the first stops at index 3,
    // the x. A negative size parses but fails the lower bound of 160.
    auto a = std::from_chars(s.data(), s.data() + x, w);
    auto b = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return a.ec == std::errc() && a.ptr == s.data() + x && b.ec == std::errc() &&
           b.ptr == s.data() + s.size() && w >= 160 && h >= 160 && w <= 8192 && h <= 8192;
}
}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    // Starts from the defaults, so a reused object keeps nothing from an earlier parse.
    out = CommandLine{};
    bool screenshotAtGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value, even one that starts with dashes, and moves i past
        // it so the loop does not read it as an option. The reference a still names the option for
        // error messages.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets a flag: later arguments are still checked, and a mistake among them still
            // makes Parse fail.
            out.help = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            if (!ToDouble(v, out.seconds) || out.seconds < 0)
                return error = "--seconds takes a number of seconds, not '" + v + "'", false;
            out.secondsGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint64_t s = 0;
            if (!ToU64(v, s)) return error = "--seed takes a whole number, not '" + v + "'", false;
            // Stored in an optional, so seed 0 still counts as given.
            out.seed = s;
        } else if (a == "--seeds") {
            if (!value(v)) return false;
            uint64_t first = 0, last = 0;
            if (!ToSeedRange(v, first, last))
                return error = "--seeds takes a range of at most 64 seeds such as 1-8, not '" + v + "'",
                       false;
            // Both ends are set together, so the checks below need to test only seedsFirst.
            out.seedsFirst = first;
            out.seedsLast = last;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--dump-state") {
            if (!value(out.dumpState)) return false;
        } else if (a == "--report") {
            if (!value(out.report)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--screenshot-at") {
            if (!value(v)) return false;
            if (!ToDouble(v, out.screenshotAt) || out.screenshotAt < 0)
                return error = "--screenshot-at takes a number of seconds, not '" + v + "'", false;
            // The default time is a valid choice too, so only this flag can tell that the option
            // was typed. A screenshot without a time keeps the default of 3 seconds.
            screenshotAtGiven = true;
        } else if (a == "--window") {
            if (!value(v)) return false;
            if (!ToSize(v, out.windowWidth, out.windowHeight))
                return error = "--window takes WxH, e.g. 540x960, not '" + v + "'", false;
        } else if (a == "--fixed-step") {
            out.fixedStep = true;
        } else if (a == "--no-vsync") {
            out.vsync = false;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--assets") {
            if (!value(out.assets)) return false;
        } else if (a == "--language") {
            // Up to eight characters from a to z and the dash pass: "pt-br" is accepted, "FR" and
            // an empty code are not.
            if (!value(out.language)) return false;
            // A code names a table file: letters only, never a path.
            if (out.language.empty() || out.language.size() > 8 ||
                out.language.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") != std::string::npos)
                return error = "--language takes a language code such as fr, not '" + out.language + "'",
                       false;
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    if (screenshotAtGiven && out.screenshot.empty())
        return error = "--screenshot-at needs --screenshot FILE.png", false;
    if (out.seedsFirst && out.seed) return error = "--seeds and --seed cannot both be given", false;
    if (out.seedsFirst && !out.dumpState.empty())
        return error = "--seeds runs several games: --dump-state takes a single --seed", false;
    if (out.seedsFirst && !out.headless) return error = "--seeds needs --headless", false;
    if (!out.screenshot.empty()) out.fixedStep = true;  // the same build gives the same picture
    return true;
}

std::string CommandLine::Usage() {
    return "usage:\n"
           "  stackserve                      play in a window\n"
           "  stackserve --headless --seconds N [--autoplay] [--seed S] [--data-dir D]\n"
           "             [--dump-state FILE.json] [--report FILE.html]\n"
           "  stackserve --headless --seconds N --autoplay --seeds A-B --report FILE.html\n"
           "             one run per seed side by side (each in DIR/seed-S with --data-dir DIR)\n"
           "  stackserve --screenshot FILE.png --screenshot-at SECONDS [--window WxH]\n"
           "options: --window WxH, --scene NAME, --assets DIR, --data-dir DIR, --fixed-step, --no-vsync,\n"
           "         --language CODE (en, fr, es ...), --verbose\n";
}
