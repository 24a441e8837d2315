#pragma once
// The funding table text: a header line, then one row per level, levels 0, 1,
// 2 ... in order in the first comma-separated field, the points that level
// needs (at least 1) in the second.
#include <string>
#include <string_view>
#include <vector>

struct FundingTableProblem {
    int line = 0;  // 1-based line of the text
    std::string message;
};

struct FundingTableResult {
    std::vector<int> required;
    std::vector<FundingTableProblem> problems;
    bool ok() const { return problems.empty(); }
};

// Reads every well-formed row; a blank or malformed row is reported with its line and skipped.
// Never throws, whatever the text.
FundingTableResult ParseFundingTable(std::string_view text);
