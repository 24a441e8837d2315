/*
 * Turns recorded simulation runs into a single HTML page, with its styles and SVG plots inline,
 * and saves it. BalanceReportHtml collects the map numbers from the runs' totals, then passes one
 * string stream through the section writers: funding times, a section for each map, the per-minute
 * tables and the final stations. Inside a map section, small functions pick one value out of each
 * point for Plot, while the tables read the totals and purchases. Runs are handled in the caller's
 * order throughout, so a run's index gives it the same colour in legend and plots. Labels and
 * names go through EscapeHtml before they enter the markup.
 */
#include "sim/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "data/StringFormats.h"

namespace {

constexpr int kMostPointsPerLine = 720;  // a six-hour run still draws quickly
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                    "#9467bd", "#8c564b", "#e377c2", "#17becf"};

// Colours repeat after the eighth run: run 8 is drawn like run 0.
const char* Colour(size_t run) {
    return kColours[run % std::size(kColours)];
}

// Hours appear only when there are some, and minutes are padded only behind them: 65 gives 1:05
// and 3725 gives 1:02:05.
std::string Clock(long long seconds) {
    std::ostringstream s;
    const long long h = seconds / 3600, m = seconds / 60 % 60, sec = seconds % 60;
    if (h > 0) s << h << ":" << (m < 10 ? "0" : "");
    s << m << ":" << (sec < 10 ? "0" : "") << sec;
    return s.str();
}

// Returns markup, not plain text: the dash for an empty whole is an HTML entity, so the result
// must not go through EscapeHtml. 1 of 3 gives 33%.
std::string Percent(int part, int whole) {
    if (whole <= 0) return "&#8211;";
    std::ostringstream s;
    s << std::lround(100.0 * part / whole) << "%";
    return s.str();
}

// Null means the run has no totals for that map, which the tables show as never reached. The
// pointer leads into `run.maps` and lasts only as long as that vector is left alone.
const MapTotals* TotalsOf(const RunRecord& run, int map) {
    for (const MapTotals& t : run.maps)
        if (t.map == map) return &t;
    return nullptr;
}

// One measure of the points, as a plot draws it.
struct Measure {
    const char* title;
    // Becomes part of the figure's HTML id, as in map-2-money, so it must differ between the
    // measures of one map.
    const char* id;
    std::function<double(const ReportPoint&)> value;
};

// An inline SVG line plot of `measure` over the time the runs spent on `map`, one line per run.
void Plot(std::ostringstream& h, const std::vector<RunRecord>& runs, int map, const Measure& measure) {
    // The margins leave a drawing area of 632 by 148 for the lines; the rest holds the title and
    // the axis labels.
    constexpr int W = 720, H = 200, L = 64, R = 24, T = 24, B = 28;
    // `x0` starts at the largest double so that any point lowers it; if it is still above `x1`
    // after the loop, the map has no points.
    double x0 = std::numeric_limits<double>::max(), x1 = 0, yMax = 0;
    for (const RunRecord& run : runs)
        for (const ReportPoint& p : run.points)
            if (p.map == map) {
                x0 = std::min(x0, static_cast<double>(p.seconds));
                x1 = std::max(x1, static_cast<double>(p.seconds));
                yMax = std::max(yMax, measure.value(p));
            }
    if (x0 > x1) x0 = x1 = 0;
    // With no points, or all of them at one moment, the span would be zero and X would divide by
    // it; a minute is used instead.
    if (x1 <= x0) x1 = x0 + 60;
    // Four gridlines on round values: every measure here counts whole things.
    const double raw = std::max(yMax, 1.0) / 4, magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // Stands when none of the smaller steps reaches `raw`. A peak of 870 gives raw 217.5 and
    // magnitude 100; 100 and 200 are too small, so the step is 250 and the axis ends at 1000.
    double yStep = 10 * magnitude;
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (m * magnitude >= raw) {
            yStep = m * magnitude;
            break;
        }
    // The step is at least 1: a peak of 2 would give steps of 0.5, but the axis runs to 4 instead.
    yMax = 4 * std::max(1.0, yStep);
    // Puts `x0` at 64 and `x1` at 696.
    auto X = [&](double s) { return L + (s - x0) / (x1 - x0) * (W - L - R); };
    // SVG counts y downwards, so the value is flipped: 0 lands at 172 and `yMax` at 24.
    auto Y = [&](double v) { return T + (1 - v / yMax) * (H - T - B); };

    h << "<figure id=\"map-" << map << "-" << measure.id << "\"><svg class=\"plot\" viewBox=\"0 0 " << W
      << " " << H << "\" width=\"" << W << "\" height=\"" << H << "\" role=\"img\"><title>"
      << EscapeHtml(measure.title) << "</title>\n<text x=\"" << L << "\" y=\"16\" class=\"t\">"
      << EscapeHtml(measure.title) << "</text>\n";
    for (int i = 0; i <= 4; ++i) {
        const double v = yMax * i / 4, y = Y(v);
        h << "<line x1=\"" << L << "\" y1=\"" << y << "\" x2=\"" << W - R << "\" y2=\"" << y
          << "\" class=\"g\"/><text x=\"" << L - 4 << "\" y=\"" << y + 4 << "\" class=\"yl\">"
          << EscapeHtml(StringFormats::ShortNumberText(static_cast<int>(std::lround(v)))) << "</text>\n";
    }
    // Time ticks on round minutes or hours, as few as stay readable.
    double step = 10;
    for (double nice : {10, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 14400, 28800}) {
        step = nice;
        // Takes the first spacing that fits in at most six intervals: an hour gets 600 seconds,
        // since 300 would make twelve. Spans beyond 48 hours keep the widest spacing and get more
        // ticks.
        if ((x1 - x0) / nice <= 6) break;
    }
    // Starts at the first multiple of the spacing inside the span: from 130 with a spacing of 60,
    // the first tick is at 180.
    for (double s = std::ceil(x0 / step) * step; s <= x1; s += step)
        h << "<text x=\"" << X(s) << "\" y=\"" << H - 8 << "\" class=\"xl\">"
          << EscapeHtml(Clock(std::llround(s))) << "</text>\n";
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::vector<ReportPoint>& points = runs[r].points;
        size_t onMap = 0;
        for (const ReportPoint& p : points) onMap += p.map == map;
        // Rounded up so that the thinned line stays near the limit: 1500 points give 3, so every
        // third is drawn. The minimum of 1 keeps the remainder below from dividing by zero when
        // the run was never on this map. It hides the tick spacing of the same name.
        const size_t step = std::max<size_t>(1, (onMap + kMostPointsPerLine - 1) / kMostPointsPerLine);
        // A run that leaves the map and comes back draws one line per stay.
        bool open = false;
        // Counts this map's points over all stays together, so a new stay does not restart the
        // thinning.
        size_t taken = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const bool here = points[i].map == map;
            // This point is drawn even when thinning would drop it, so that each line reaches the
            // end of its stay.
            const bool lastOfStay = here && (i + 1 == points.size() || points[i + 1].map != map);
            // `taken` goes up only for points on this map, because the left side of the && is
            // tested first.
            if (here && (taken++ % step == 0 || lastOfStay)) {
                if (!open)
                    h << "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"" << Colour(r)
                      << "\" points=\"";
                h << (open ? " " : "") << std::lround(X(points[i].seconds) * 10) / 10.0 << ","
                  << std::lround(Y(measure.value(points[i])) * 10) / 10.0;
                open = true;
            }
            // Every stay ends in a `lastOfStay` point, so an opened polyline is also closed when
            // the run ends on this map.
            if (open && (!here || lastOfStay)) {
                h << "\"/>\n";
                open = false;
            }
        }
    }
    h << "</svg></figure>\n";
}

void Legend(std::ostringstream& h, const std::vector<RunRecord>& runs) {
    h << "<p class=\"legend\">";
    for (size_t r = 0; r < runs.size(); ++r)
        h << "<span style=\"color:" << Colour(r) << "\">&#9632; " << EscapeHtml(runs[r].label) << "</span> ";
    h << "</p>\n";
}

// Writes a row for each map and level, with a column per run behind the median. The cells follow
// the order of the header, so both loops must go through `runs` alike.
void FundingTimes(std::ostringstream& h, const std::vector<RunRecord>& runs, const std::set<int>& maps) {
    h << "<section id=\"funding-times\"><h2>Time to each funding level</h2>\n"
         "<p>Simulated time since the run began; the median is over every run, one that never got there "
         "counting as never.</p>\n<table><tr><th>map</th><th>funding level</th><th>median</th>";
    for (const RunRecord& run : runs) h << "<th>" << EscapeHtml(run.label) << "</th>";
    h << "</tr>\n";
    // The largest int sorts behind every real time, which lets unreached levels take part in the
    // median.
    constexpr int kNever = std::numeric_limits<int>::max();
    for (int map : maps) {
        // The longest list among the runs sets the number of rows; runs with shorter lists show a
        // dash in the rest.
        size_t levels = 0;
        for (const RunRecord& run : runs)
            if (const MapTotals* t = TotalsOf(run, map)) levels = std::max(levels, t->fundingLevelAt.size());
        for (size_t level = 0; level < levels; ++level) {
            std::vector<int> times;
            for (const RunRecord& run : runs) {
                const MapTotals* t = TotalsOf(run, map);
                // A level missing from the list and a negative time both mean it was not reached.
                times.push_back(t && level < t->fundingLevelAt.size() && t->fundingLevelAt[level] >= 0
                                    ? t->fundingLevelAt[level]
                                    : kNever);
            }
            std::vector<int> sorted = times;
            std::sort(sorted.begin(), sorted.end());
            const size_t n = sorted.size();
            // For an odd count both are the same middle entry; for an even count they are the two
            // around the middle. Times of 60, 120, 300 and never give 120 and 300, so the median
            // is 210, shown as 3:30.
            const int lower = sorted[(n - 1) / 2], upper = sorted[n / 2];
            // Testing `upper` is enough, since the list is sorted and `lower` cannot be later. Two
            // runs with only one arrival therefore read as not reached. The sum is taken in long
            // long so that two large times cannot overflow.
            h << "<tr><td>" << map << "</td><td>" << level << "</td><td>"
              << (upper == kNever ? std::string("not reached")
                                  : Clock((static_cast<long long>(lower) + upper) / 2))
              << "</td>";
            for (int t : times) h << "<td>" << (t == kNever ? std::string("&#8211;") : Clock(t)) << "</td>";
            h << "</tr>\n";
        }
    }
    h << "</table></section>\n";
}

void MapSection(std::ostringstream& h, const std::vector<RunRecord>& runs, int map) {
    h << "<section id=\"map-" << map << "\"><h2>Map " << map << "</h2>\n";
    Legend(h, runs);
    // The order here is the order of the plots on the page.
    const Measure measures[] = {
        {"Money held", "money", [](const ReportPoint& p) { return double(p.money); }},
        {"Money spent since the start", "spending", [](const ReportPoint& p) { return double(p.spent); }},
        {"Income per minute", "income", [](const ReportPoint& p) { return double(p.incomePerMinute); }},
        {"Funding level", "funding", [](const ReportPoint& p) { return double(p.fundingLevel); }},
        {"Customers served since the start", "served",
         [](const ReportPoint& p) { return double(p.customersServed); }},
        {"Customers inside", "inside", [](const ReportPoint& p) { return double(p.customersInside); }},
        {"Longest counter line", "queue", [](const ReportPoint& p) { return double(p.longestQueue); }},
        {"Staff", "staff", [](const ReportPoint& p) { return double(p.staff); }},
    };
    for (const Measure& m : measures) Plot(h, runs, map, m);

    h << "<h3>Spending, lines and staff</h3>\n<table><tr><th>run</th><th>time on the map</th>"
         "<th>a paid build slot on offer</th><th>money above the cheapest</th><th>share of the time on "
         "offer</th><th>longest wait with nothing affordable</th><th>longest line</th><th>mean line</th>"
         "<th>customers turned away</th><th>left unserved</th><th>served</th><th>most staff</th>"
         "<th>staff at the end</th></tr>\n";
    for (const RunRecord& run : runs) {
        const MapTotals* t = TotalsOf(run, map);
        h << "<tr><td class=\"l\">" << EscapeHtml(run.label) << "</td>";
        if (!t) {
            // Fills the 12 columns after the run's name; a new column in the header has to be
            // added here too.
            h << "<td colspan=\"12\" class=\"l\">never reached</td></tr>\n";
            continue;
        }
        // The share is taken of the time a slot was on offer, not of the whole stay. The mean line
        // is `queueSum` per second on the map, to one decimal: 450 over 120 seconds gives 3.8, and
        // no time at all gives 0.
        h << "<td>" << Clock(t->seconds) << "</td><td>" << Clock(t->secondsWithOffer) << "</td><td>"
          << Clock(t->secondsMoneyAbovePrice) << "</td><td>"
          << Percent(t->secondsMoneyAbovePrice, t->secondsWithOffer) << "</td><td>" << Clock(t->longestWait)
          << "</td><td>" << t->longestQueue << "</td><td>"
          << (t->seconds > 0 ? std::round(10.0 * static_cast<double>(t->queueSum) / t->seconds) / 10.0 : 0.0)
          << "</td><td>" << t->turnedAway << "</td><td>" << t->leftUnserved << "</td><td>" << t->served
          << "</td><td>" << t->mostStaff << "</td><td>" << t->staffAtEnd << "</td></tr>\n";
    }
    h << "</table>\n<h3>Purchases</h3>\n";
    for (size_t r = 0; r < runs.size(); ++r) {
        // Counted in a pass of its own because the summary stands before the table rows.
        size_t count = 0;
        for (const Purchase& p : runs[r].purchases) count += p.map == map;
        // A single run is unfolded at once; several start folded so the page stays short.
        h << "<details" << (runs.size() == 1 ? " open=\"open\"" : "") << "><summary>"
          << EscapeHtml(runs[r].label) << ": " << count
          << " purchases</summary>\n<table class=\"purchases\"><tr><th>time</th><th>what</th>"
          << "<th>price</th><th>money left</th></tr>\n";
        for (const Purchase& p : runs[r].purchases) {
            if (p.map != map) continue;
            h << "<tr><td>" << Clock(p.seconds) << "</td><td class=\"l\">" << EscapeHtml(p.what)
              << "</td><td>" << (p.free ? std::string("free (advert)") : std::to_string(p.price))
              << "</td><td>" << p.moneyLeft << "</td></tr>\n";
        }
        h << "</table></details>\n";
    }
    h << "</section>\n";
}

void Minutes(std::ostringstream& h, const std::vector<RunRecord>& runs) {
    h << "<section id=\"minutes\"><h2>Per minute</h2>\n";
    for (const RunRecord& run : runs) {
        h << "<details><summary>" << EscapeHtml(run.label)
          << "</summary>\n<table><tr><th>time</th><th>map</th>"
          << "<th>money</th><th>spent</th><th>income per minute</th><th>funding level</th><th>customers "
             "served</th><th>longest line</th><th>staff</th></tr>\n";
        for (size_t i = 0; i < run.points.size(); ++i) {
            const ReportPoint& p = run.points[i];
            // Keeps the points on whole minutes and the last one whatever its time, so a run
            // ending at 1030 seconds closes with a 17:10 row after 17:00.
            if (p.seconds % 60 != 0 && i + 1 != run.points.size()) continue;
            h << "<tr><td>" << Clock(p.seconds) << "</td><td>" << p.map << "</td><td>" << p.money
              << "</td><td>" << p.spent << "</td><td>" << p.incomePerMinute << "</td><td>" << p.fundingLevel
              << "</td><td>" << p.customersServed << "</td><td>" << p.longestQueue << "</td><td>" << p.staff
              << "</td></tr>\n";
        }
        h << "</table></details>\n";
    }
    h << "</section>\n";
}

void Stations(std::ostringstream& h, const std::vector<RunRecord>& runs) {
    h << "<section id=\"stations\"><h2>Stations at the end</h2>\n";
    for (const RunRecord& run : runs) {
        h << "<details" << (runs.size() == 1 ? " open=\"open\"" : "") << "><summary>" << EscapeHtml(run.label)
          << "</summary>\n<table><tr><th>station</th><th>area</th><th>level</th><th>money on its "
             "pile</th></tr>\n";
        // Levels are stored from 0 and shown from 1, so a stored 2 reads as 3. A negative level
        // means not built, and negative pile money leaves the cell blank, unlike a pile holding 0.
        for (const StationAtEnd& s : run.stations)
            h << "<tr><td class=\"l\">" << EscapeHtml(s.what) << "</td><td>" << s.area << "</td><td>"
              << (s.level < 0 ? std::string("not built") : std::to_string(s.level + 1)) << "</td><td>"
              << (s.pileMoney < 0 ? std::string() : std::to_string(s.pileMoney)) << "</td></tr>\n";
        h << "</table></details>\n";
    }
    h << "</section>\n";
}

}  // namespace

// Makes text fit for both element content and quoted attributes. Each input character is replaced
// once and the output is not read again, so the & of a new entity is not escaped a second time.
// Bytes of UTF-8 letters pass through unchanged.
std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string BalanceReportHtml(const std::vector<RunRecord>& runs) {
    // A set, so that maps appearing in several runs get one section each, in rising order. Only
    // the totals feed it; a map found in points alone gets no section.
    std::set<int> maps;
    int longest = 0;
    for (const RunRecord& run : runs) {
        for (const MapTotals& t : run.maps) maps.insert(t.map);
        // Runs may differ in length; the heading gives the longest.
        longest = std::max(longest, run.seconds);
    }
    std::ostringstream h;
    h << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"/>"
         "<title>Stack &amp; Serve balance report</title>\n<style>"
         "body{font-family:sans-serif;margin:2em;color:#222}table{border-collapse:collapse;margin:0.5em 0 "
         "1.5em}"
         "td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}th{background:#f3f3f3}"
         "td.l{text-align:left}figure{margin:0.5em 0}svg.plot{background:#fcfcfc;border:1px solid #ddd}"
         "svg polyline{fill:none;stroke-width:1.5}svg .g{stroke:#e4e4e4}svg text{font-size:11px;fill:#555}"
         "svg .t{font-size:13px;fill:#222;font-weight:bold}svg .yl{text-anchor:end}svg "
         ".xl{text-anchor:middle}"
         ".legend span{margin-right:1em;font-weight:bold}"
         "</style></head><body>\n<h1>Balance report</h1>\n<p>"
      << runs.size() << (runs.size() == 1 ? " run" : " runs side by side") << ", " << Clock(longest)
      << " simulated";
    if (!runs.empty()) {
        h << ": ";
        for (size_t r = 0; r < runs.size(); ++r) h << (r ? ", " : "") << EscapeHtml(runs[r].label);
    }
    h << ".</p>\n";
    FundingTimes(h, runs, maps);
    for (int map : maps) MapSection(h, runs, map);
    Minutes(h, runs);
    Stations(h, runs);
    h << "</body></html>\n";
    return h.str();
}

// Replaces whatever the file held. Binary mode keeps line ends as written on platforms that would
// otherwise translate them.
bool WriteBalanceReport(const std::string& path, const std::vector<RunRecord>& runs) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << BalanceReportHtml(runs);
    // A path that cannot be opened leaves the stream failed; the write then does nothing and the
    // result is false.
    return static_cast<bool>(f);
}
