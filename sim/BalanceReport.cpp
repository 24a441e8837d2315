#include "sim/BalanceReport.h"

#include <fstream>
#include <iomanip>
#include <sstream>

namespace {

// Station paths and names come from data files: never trust them inside HTML.
std::string Escape(const std::string& text) {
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
            default:
                out += c;
        }
    }
    return out;
}

std::string Clock(long long seconds) {
    std::ostringstream s;
    s << seconds / 60 << ":" << (seconds % 60 < 10 ? "0" : "") << seconds % 60;
    return s.str();
}

}  // namespace

bool WriteBalanceReport(const std::string& path, const std::vector<ProgressSample>& samples,
                        const engine::Json& state) {
    std::ostringstream h;
    h << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Stack &amp; Serve balance "
         "report</title>\n"
         "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse;margin-bottom:2em}"
         "td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}th{background:#f3f3f3}"
         "td.l{text-align:left}</style></head><body>\n"
      << "<h1>Balance report</h1>\n<p>" << samples.size() << " samples, "
      << Clock(samples.empty() ? 0 : samples.back().seconds) << " simulated.</p>\n"
      << "<h2>Per minute</h2>\n<table><tr><th>time</th><th>map</th><th>money</th><th>funding level</th>"
         "<th>funding points</th><th>customers served</th><th>served this minute</th><th>memory "
         "MiB</th></tr>\n";
    int servedBefore = 0;
    for (const ProgressSample& s : samples) {
        h << "<tr><td>" << Clock(s.seconds) << "</td><td>" << s.map << "</td><td>" << s.money << "</td><td>"
          << s.fundingLevel << "</td><td>" << s.fundingAmount << "</td><td>" << s.customersServed
          << "</td><td>" << s.customersServed - servedBefore << "</td><td>" << s.memoryMiB << "</td></tr>\n";
        servedBefore = s.customersServed;
    }
    h << "</table>\n<h2>Stations at the end</h2>\n<table><tr><th>station</th><th>type</th><th>area</th>"
         "<th>level</th><th>pile money</th></tr>\n";
    if (state.contains("stations"))
        for (const auto& s : state["stations"]) {
            const std::string type = s["type"].is_string() ? s["type"].get<std::string>() : s["type"].dump();
            h << "<tr><td class=\"l\">" << Escape(s.value("path", std::string())) << "</td><td class=\"l\">"
              << Escape(type) << "</td><td>" << s.value("area", 0) << "</td><td>" << s.value("level", -1)
              << "</td><td>" << (s.contains("pileMoney") ? std::to_string(s["pileMoney"].get<int>()) : "")
              << "</td></tr>\n";
        }
    h << "</table>\n</body></html>\n";
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << h.str();
    return static_cast<bool>(f);
}
