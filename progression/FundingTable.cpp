#include "progression/FundingTable.h"

#include <charconv>

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The first two comma-separated fields of a row; false when there is no second.
bool FirstFields(std::string_view row, std::string_view& level, std::string_view& field) {
    const size_t first = row.find(',');
    if (first == std::string_view::npos) return false;
    const size_t second = row.find(',', first + 1);
    level = Trim(row.substr(0, first));
    field = Trim(row.substr(first + 1,
                            second == std::string_view::npos ? std::string_view::npos : second - first - 1));
    return true;
}

bool WholeNumber(std::string_view text, int& value) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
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
        std::string_view levelField, field;
        if (!FirstFields(row, levelField, field)) {
            result.problems.push_back({line, "expected at least two comma-separated fields"});
            continue;
        }
        // Rows are levels 0, 1, 2 ... in order: a row out of place would give
        // one level another's points.
        const int expectedLevel = line - 2;
        int level = 0;
        if (!WholeNumber(levelField, level) || level != expectedLevel) {
            result.problems.push_back({line, "first field \"" + std::string(levelField) +
                                                 "\" should be level " + std::to_string(expectedLevel)});
            continue;
        }
        int value = 0;
        if (!WholeNumber(field, value)) {
            result.problems.push_back(
                {line, "second field \"" + std::string(field) + "\" is not a whole number"});
            continue;
        }
        if (value < 1) {
            // A level needing no points would be passed at once, and the next with it.
            result.problems.push_back({line, "second field " + std::to_string(value) + " is below 1"});
            continue;
        }
        result.required.push_back(value);
    }
    if (result.required.empty() && result.problems.empty())
        result.problems.push_back({1, "the table has no levels (only a header)"});
    return result;
}
