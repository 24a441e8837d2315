#include "progression/FundingTable.h"

#include <charconv>

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The second comma-separated field of a row, or an explanation of why there is none.
bool SecondField(std::string_view row, std::string_view& field) {
    const size_t first = row.find(',');
    if (first == std::string_view::npos) return false;
    const size_t second = row.find(',', first + 1);
    field = Trim(row.substr(first + 1,
                            second == std::string_view::npos ? std::string_view::npos : second - first - 1));
    return true;
}

}  // namespace

FundingTableResult ParseFundingTable(std::string_view text) {
    FundingTableResult result;
    size_t start = 0;
    int line = 0;
    // A final line feed ends the last row rather than starting an empty one.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (text.empty()) {
        result.problems.push_back({1, "the table is empty (a header line is expected)"});
        return result;
    }
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string_view raw =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++line;
        start = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (line == 1) continue;  // the header
        const std::string_view row = Trim(raw);
        if (row.empty()) {
            result.problems.push_back({line, "blank line"});
            continue;
        }
        std::string_view field;
        if (!SecondField(row, field)) {
            result.problems.push_back({line, "expected at least two comma-separated fields"});
            continue;
        }
        int value = 0;
        const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (field.empty() || ec != std::errc() || ptr != field.data() + field.size()) {
            result.problems.push_back(
                {line, "second field \"" + std::string(field) + "\" is not a whole number"});
            continue;
        }
        if (value < 0) {
            result.problems.push_back({line, "second field " + std::to_string(value) + " is negative"});
            continue;
        }
        result.required.push_back(value);
    }
    return result;
}
