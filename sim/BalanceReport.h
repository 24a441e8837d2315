#pragma once
// The designer's report of a headless balance run (--report FILE.html): one
// self-contained page, with no scripts and nothing fetched, that overlays the
// runs of every seed. Per map: plots of money, spending, income, funding level,
// customers served, counter lines and staff; how long the money sat above the
// next price; the purchase log. Across maps: the median time to each funding level.
#include <string>
#include <string_view>
#include <vector>

#include "sim/ReportRecorder.h"

// `text` made safe inside HTML text and quoted attributes.
std::string EscapeHtml(std::string_view text);

std::string BalanceReportHtml(const std::vector<RunRecord>& runs);

// False when the file cannot be written.
bool WriteBalanceReport(const std::string& path, const std::vector<RunRecord>& runs);
