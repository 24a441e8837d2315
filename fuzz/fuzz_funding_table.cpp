// The funding table text: every row after the header is either read or
// reported with its line, and the levels read print back to the same table
// (a table with no level at all is itself reported, on its header's line).
#include <algorithm>
#include <string>

#include "FuzzSupport.h"
#include "progression/FundingTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    const FundingTableResult table = ParseFundingTable(text);

    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const size_t rowProblems =
        static_cast<size_t>(std::count_if(table.problems.begin(), table.problems.end(),
                                          [](const FundingTableProblem& p) { return p.line > 1; }));
    if (!text.empty())
        fuzz::Check(table.required.size() + rowProblems == static_cast<size_t>(lines - 1),
                    "a row was neither read nor reported");
    for (const FundingTableProblem& p : table.problems)
        fuzz::Check(p.line >= 1 && p.line <= lines && !p.message.empty(),
                    "a problem names no line of the text");
    for (int v : table.required) fuzz::Check(v >= 0, "a negative level requirement");

    std::string again = "Level,Points\n";
    for (size_t i = 0; i < table.required.size(); ++i)
        again += std::to_string(i) + "," + std::to_string(table.required[i]) + "\n";
    const FundingTableResult reread = ParseFundingTable(again);
    fuzz::Check(reread.required == table.required && reread.ok() == !table.required.empty(),
                "the levels read do not read back");
    return 0;
}
