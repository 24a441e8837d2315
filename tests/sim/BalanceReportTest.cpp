// The designer's report: what a headless run records and the page it becomes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "foundation/Wallet.h"
#include "progression/MapController.h"
#include "sim/Autopilot.h"
#include "sim/BalanceReport.h"
#include "sim/GameSession.h"
#include "sim/HeadlessRunner.h"
#include "sim/ReportRecorder.h"
#include "stations/LocationUpgradeControl.h"
#include "stations/MapEconomy.h"
#include "stations/Station.h"
#include "stations/UpgradeLocationSlot.h"
#include "support/GameRun.h"

namespace {

// A fixed start time, so that records of separate runs can be compared for equality.
const engine::DateTime kStart = engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0);

// Options shared by the runs made through Play and the session built by hand. The seed is left to
// the caller.
SessionOptions Common() {
    SessionOptions so;
    so.assetRoot = testsupport::AssetRoot();
    so.instantAdverts = true;
    return so;
}

// Plays one headless run per seed and returns the records in the order of the seeds. A failure is
// only noted here, since a function that returns a value can't use the fatal assertions, so
// callers check the size before they index.
std::vector<RunRecord> Play(const std::vector<uint64_t>& seeds, double seconds) {
    std::vector<SeedRun> runs;
    for (uint64_t s : seeds) runs.push_back({s, ""});
    std::vector<RunRecord> records;
    std::string error;
    EXPECT_TRUE(PlaySeeds(Common(), runs, seconds, true, kStart, records, error)) << error;
    return records;
}

// Empty when `html` nests its tags, quotes its attributes and writes every
// '&', '<' and '>' of its text as an entity; else what is wrong and where.
std::string WellFormedProblem(const std::string& html) {
    // Tags that have no end tag; they must not go on the stack, or the next closing tag would seem
    // to mismatch.
    static const char* const kVoid[] = {"meta", "br", "hr", "img", "input", "link"};
    // Names of the tags still open, innermost last. A closing tag must match the last one, so
    // "<b><i></b>" is reported at "</b>".
    std::vector<std::string> open;
    size_t i = 0;
    // The doctype is stepped over because its '!' is no tag name and would be reported as a bare
    // '<'.
    if (html.rfind("<!DOCTYPE html>", 0) == 0) i = html.find('>') + 1;
    auto at = [&](size_t p) { return " at " + std::to_string(p) + ": " + html.substr(p, 40); };
    while (i < html.size()) {
        const char c = html[i];
        // Tags are consumed whole further down, so a '>' met here stands in text.
        if (c == '>') return "a bare '>'" + at(i);
        if (c == '&') {
            size_t j = i + 1;
            // Accepts named and numeric entities alike, such as "&amp;" and "&#39;". Only the
            // shape is checked: at least one letter or digit, then a semicolon. Whether the name
            // exists is not looked up.
            if (j < html.size() && html[j] == '#') ++j;
            const size_t from = j;
            while (j < html.size() && std::isalnum(static_cast<unsigned char>(html[j]))) ++j;
            if (j == from || j >= html.size() || html[j] != ';') return "a bare '&'" + at(i);
            i = j + 1;
            continue;
        }
        if (c != '<') {
            ++i;
            continue;
        }
        const bool closing = i + 1 < html.size() && html[i + 1] == '/';
        size_t j = i + (closing ? 2 : 1);
        const size_t nameFrom = j;
        while (j < html.size() && (std::isalnum(static_cast<unsigned char>(html[j])) || html[j] == '-')) ++j;
        const std::string name = html.substr(nameFrom, j - nameFrom);
        if (name.empty()) return "a bare '<'" + at(i);
        bool selfClosed = false;
        // Walks the inside of the tag up to its '>'. Quoted values are jumped over in one step, so
        // a '/' or '=' within them is not taken for markup.
        while (j < html.size() && html[j] != '>') {
            if (html[j] == '"') {
                const size_t end = html.find('"', j + 1);
                if (end == std::string::npos) return "an unclosed attribute" + at(i);
                if (html.substr(j + 1, end - j - 1).find_first_of("<>") != std::string::npos)
                    return "a '<' or '>' in an attribute" + at(i);
                j = end + 1;
                continue;
            }
            if (html[j] == '=' && j + 1 < html.size() && html[j + 1] != '"')
                return "an unquoted attribute" + at(i);
            // Overwritten by each unquoted character, so it ends up true only if the slash is the
            // last one before '>', as in "<br/>".
            selfClosed = html[j] == '/';
            ++j;
        }
        if (j >= html.size()) return "an unclosed tag" + at(i);
        if (closing) {
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes <" + (open.empty() ? "nothing" : open.back()) + ">" + at(i);
            open.pop_back();
        } else if (!selfClosed && std::find(std::begin(kVoid), std::end(kVoid), name) == std::end(kVoid)) {
            open.push_back(name);
        }
        i = j + 1;
        // Style text is CSS, not markup.
        if (!closing && name == "style") {
            const size_t end = html.find("</style>", i);
            if (end == std::string::npos) return "an unclosed style";
            // Stops at the closing tag rather than after it, so the next round reads "</style>" as
            // usual and pops the name. Without the jump a CSS child selector would count as a bare
            // '>'.
            i = end;
        }
    }
    return open.empty() ? std::string() : "<" + open.back() + "> is never closed";
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Searches on from one character past each match, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

}  // namespace

TEST(BalanceReport, AShortRunMakesAWellFormedSelfContainedPageWithEverySection) {
    const std::vector<RunRecord> runs = Play({3}, 150);
    ASSERT_EQ(runs.size(), 1u);
    const std::string html = BalanceReportHtml(runs);
    EXPECT_EQ(WellFormedProblem(html), "");
    for (const char* section :
         {"id=\"funding-times\"", "id=\"map-0\"", "id=\"map-0-money\"", "id=\"map-0-spending\"",
          "id=\"map-0-income\"", "id=\"map-0-funding\"", "id=\"map-0-served\"", "id=\"map-0-queue\"",
          "id=\"map-0-staff\"", "<h3>Purchases</h3>", "customers turned away", "money above the cheapest",
          "most staff", "id=\"minutes\"", "id=\"stations\""})
        EXPECT_NE(html.find(section), std::string::npos) << section;
    EXPECT_GE(Count(html, "<polyline"), 8u) << "every plot draws the run";
    // Nothing to fetch: no scripts, no links, no addresses.
    for (const char* outside : {"<script", "<link", "src=", "href=", "http", "url("})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    // Plain English, not the game's internal type names.
    EXPECT_NE(html.find(">Dining table<"), std::string::npos);
    // The internal names must not leak into the page, not even in an attribute, as the whole text
    // is searched.
    EXPECT_EQ(html.find("DiningTable"), std::string::npos);
    EXPECT_EQ(html.find("StoreRoom"), std::string::npos);
}

// Sessions on threads of their own share nothing: each seed's record is the one it makes alone.
TEST(BalanceReport, TwoSeedsPlayedSideBySideRecordWhatEachRecordsAlone) {
    const std::vector<RunRecord> together = Play({1, 2}, 150);
    const std::vector<RunRecord> first = Play({1}, 150);
    const std::vector<RunRecord> second = Play({2}, 150);
    ASSERT_EQ(together.size(), 2u);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Guards the comparisons below: two records without purchases could be equal and prove little.
    EXPECT_FALSE(first[0].purchases.empty());
    EXPECT_TRUE(together[0] == first[0]) << "seed 1";
    EXPECT_TRUE(together[1] == second[0]) << "seed 2";
    EXPECT_EQ(together[0].label, "seed 1");
    EXPECT_EQ(together[1].label, "seed 2");
}

// Each build slot bought is logged with its full price and the balance just after.
TEST(BalanceReport, APurchaseIsLoggedWithItsPriceAndTheMoneyLeft) {
    SessionOptions so = Common();
    so.seed = 5;
    GameSession session(so);
    auto clock = std::make_shared<engine::ManualClock>(kStart);
    // Set before the session starts, so that nothing in the run reads another time.
    session.world().SetClock(clock);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    Autopilot pilot(session.world());
    ReportRecorder recorder(session.world(), "seed 5");
    engine::Context& context = session.world().context();

    struct Bought {
        std::string station;
        int price = 0;
        int moneyLeft = 0;
    };
    std::map<std::string, int> asked;  // the most a slot on offer asked: its price before any payment
    std::vector<Bought> bought;
    ContextConnection<MapEconomy, Station*, bool> finished;
    // The economy the handler is attached to. It may not exist in the first frames and may be
    // replaced by another; comparing pointers attaches once to each instead of once a frame.
    const MapEconomy* connectedTo = nullptr;
    for (int f = 1; f <= 60 * 150; ++f) {
        if (MapEconomy* economy = context.Get<MapEconomy>(); economy && economy != connectedTo) {
            connectedTo = economy;
            // Keeps its own account of each purchase, independent of the recorder, to compare with
            // at the end. The wallet is read inside the signal, before later income or spending
            // can change it. Free slots are skipped here and filtered from the log below, so the
            // two lists stay in step.
            finished.Connect(context, *economy, economy->slotFinished, [&](Station* s, bool free) {
                if (!s || free) return;
                const std::string path = s->transform().Path();
                bought.push_back({path, asked[path], context.Get<Wallet>()->GetMoney()});
                // The station's next slot starts a maximum of its own; otherwise an earlier,
                // higher price would hide a lower one.
                asked.erase(path);
            });
        }
        if (const MapController* map = context.Get<MapController>())
            for (const Station* l : map->offers.currentUpgradableLocation) {
                const UpgradeLocationSlot* slot =
                    l && l->upgradeControl ? l->upgradeControl->upgradeSection : nullptr;
                if (!slot || slot->isFree || !slot->gameObject()->activeInHierarchy()) continue;
                int& most = asked[l->transform().Path()];
                // Price falls as money is paid in, so the highest value seen is the full price:
                // 50, 30, 10 gives 50. The sampling runs before the autopilot and the tick, so a
                // slot already on offer is read before this frame's payment.
                most = std::max(most, slot->Price);
            }
        pilot.Update(1.0f / 60.0f);
        session.world().Tick(1.0f / 60.0f);
        // One second of clock time for every 60 frames, in step with the simulated time.
        if (f % 60 == 0) clock->Advance(1);
        // After the tick, so the recorder sees what this frame has done.
        recorder.Frame();
    }
    std::vector<Purchase> logged;
    // Entries without a station, and free ones, have no counterpart in the list gathered from the
    // signal.
    for (const Purchase& p : recorder.record().purchases)
        if (!p.station.empty() && !p.free) logged.push_back(p);
    // Makes sure the loop below has something to compare; two empty lists would pass.
    ASSERT_GE(bought.size(), 3u) << "the autopilot buys the first slots";
    ASSERT_EQ(logged.size(), bought.size());
    for (size_t i = 0; i < bought.size(); ++i) {
        SCOPED_TRACE(logged[i].what);
        EXPECT_EQ(logged[i].station, bought[i].station);
        EXPECT_GT(logged[i].price, 0);
        EXPECT_EQ(logged[i].price, bought[i].price);
        EXPECT_EQ(logged[i].moneyLeft, bought[i].moneyLeft);
        EXPECT_FALSE(logged[i].what.empty());
    }
}

TEST(BalanceReport, EscapesEveryTextItWrites) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Fries & Co", "Fries &amp; Co"},     {"<b>", "&lt;b&gt;"},
        {"say \"hi\"", "say &quot;hi&quot;"}, {"it's", "it&#39;s"},
        {"Crème brûlée", "Crème brûlée"},     {"&amp;", "&amp;amp;"},
    };
    // Text that already looks escaped is escaped again, "&amp;" to "&amp;amp;", so the reader sees
    // exactly what was stored. Accented letters pass through unchanged.
    for (const auto& c : cases) EXPECT_EQ(EscapeHtml(c.text), c.escaped) << c.text;

    // Names come from data files and scene objects: none of them may open markup.
    const std::string hostile = "<script>alert('x')</script> & \"more\"";
    // A record built by hand, with the markup in the run's label, a purchase and a station left at
    // the end, so that each place writing a name is put to the test.
    RunRecord run;
    run.label = hostile;
    run.seconds = 60;
    // Two points, 20 money at 10 seconds and 120 at 60, give the plots a line to draw.
    for (int seconds : {10, 60}) {
        ReportPoint p;
        p.seconds = seconds;
        p.money = seconds * 2;
        run.points.push_back(p);
    }
    MapTotals totals;
    totals.fundingLevelAt = {1, 30};
    run.maps.push_back(totals);
    Purchase bought;
    bought.seconds = 20;
    bought.what = hostile;
    bought.price = 40;
    bought.moneyLeft = 10;
    run.purchases.push_back(bought);
    StationAtEnd left;
    left.what = hostile;
    left.level = 0;
    left.pileMoney = 5;
    run.stations.push_back(left);
    const std::string html = BalanceReportHtml({run});
    EXPECT_EQ(WellFormedProblem(html), "");
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("alert('x')"), std::string::npos);
    // The escaped text must be present as well, since a page that simply dropped the names would
    // pass the checks above.
    EXPECT_NE(html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;more&quot;"),
              std::string::npos);
}
