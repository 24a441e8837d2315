// Reading the funding table: rows, the header, and what a bad row reports.
#include "progression/FundingTable.h"

#include "ProgressionTestEnv.h"
#include "engine/core/Log.h"

namespace {

struct TableCase {
    const char* name;
    const char* text;
    std::vector<int> required;
    std::vector<int> problemLines;
};
void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.name;
}

class FundingTableText : public testing::TestWithParam<TableCase> {};

TEST_P(FundingTableText, ReadsEveryGoodRowAndReportsEachBadOneByLine) {
    const TableCase& c = GetParam();
    const FundingTableResult r = ParseFundingTable(c.text);
    EXPECT_EQ(r.required, c.required);
    std::vector<int> lines;
    for (const FundingTableProblem& p : r.problems) lines.push_back(p.line);
    EXPECT_EQ(lines, c.problemLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FundingTableText,
    testing::Values(TableCase{"good", "Level,Points\n0,100\n1,250\n2,400", {100, 250, 400}, {}},
                    TableCase{"crlf", "Level,Points\r\n0,100\r\n1,250\r\n", {100, 250}, {}},
                    TableCase{"extraFields", "a,b,c\n0,100,x\n1, 250 ,y\n", {100, 250}, {}},
                    TableCase{"headerOnly", "Level,Points\n", {}, {1}}, TableCase{"empty", "", {}, {1}},
                    TableCase{"blankTrailingLine", "Level,Points\n0,100\n\n", {100}, {3}},
                    TableCase{"blankInside", "Level,Points\n0,100\n\n2,400\n", {100, 400}, {3}},
                    TableCase{"oneField", "Level,Points\n0,100\n1\n", {100}, {3}},
                    TableCase{"notANumber", "Level,Points\n0,1e3\n1,12abc\n2,\n", {}, {2, 3, 4}},
                    TableCase{"negative", "Level,Points\n0,-5\n", {}, {2}},
                    TableCase{"zero", "Level,Points\n0,100\n1,0\n", {100}, {3}},
                    TableCase{"levelsOutOfOrder", "Level,Points\n0,100\n2,250\n1,400\n", {100}, {3, 4}},
                    TableCase{"levelNotANumber", "Level,Points\nx,100\n", {}, {2}},
                    TableCase{"tooLarge", "Level,Points\n0,99999999999\n", {}, {2}}),
    [](const testing::TestParamInfo<TableCase>& i) { return std::string(i.param.name); });

TEST(FundingTableText, AnyBytesAtAllNeverThrow) {
    std::string junk;
    // 37 is odd, so over 512 steps each of the 256 byte values appears twice, zero included; the
    // string carries its length, so a zero byte does not end the text.
    for (int i = 0; i < 512; ++i) junk.push_back(static_cast<char>((i * 37 + 11) % 256));
    EXPECT_NO_THROW(ParseFundingTable(junk));
    EXPECT_NO_THROW(ParseFundingTable(std::string(1000, '\n')));
    EXPECT_NO_THROW(ParseFundingTable(std::string(1000, ',')));
}

class FundingTableAsset : public progressiontest::Env {};

TEST_F(FundingTableAsset, TheMapReadsTheTableUnderTheAssetRoot) {
    NewWorld(progressiontest::Fixtures());
    MapController* mc = Controller([](MapController&) {});
    EXPECT_EQ(mc->funding.fundingRequired, (std::vector<int>{100, 250, 400, 600, 800, 1000}));
}

TEST_F(FundingTableAsset, ABrokenRowIsReportedWithTheFileAndItsLineAndTheRestStillLoads) {
    // Capture must be on before the controller loads the table, as problems are logged then; the
    // text is copied out before capture is switched off.
    engine::Log::CaptureForTests(true);
    NewWorld(progressiontest::Fixtures("/broken"));
    MapController* mc = Controller([](MapController&) {});
    const std::string log = engine::Log::Captured();
    engine::Log::CaptureForTests(false);
    // Skipped rows leave no gap: 600 moves up to index 1, right behind 100.
    EXPECT_EQ(mc->funding.fundingRequired, (std::vector<int>{100, 600}));
    EXPECT_NE(log.find("broken/data/FundingRequire.csv:3: blank line"), std::string::npos) << log;
    EXPECT_NE(log.find("broken/data/FundingRequire.csv:4: second field \"oops\" is not a whole number"),
              std::string::npos)
        << log;
}

}  // namespace
