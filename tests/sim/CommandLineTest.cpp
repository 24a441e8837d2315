/*
 * Feeds argument lists to the parser and checks the fields it fills, the errors it words and the
 * seed ranges it reads. Parsing needs no session or window, so each case is just a list of
 * strings, a CommandLine and an error text.
 */
#include <gtest/gtest.h>

#include "sim/CommandLine.h"

TEST(CommandLine, ReadsEveryOption) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--seconds", "90.5", "--autoplay", "--seed", "7",
                                    "--data-dir", "/tmp/d", "--dump-state", "s.json", "--window", "720x1280"},
                                   c, error))
        << error;
    EXPECT_TRUE(c.headless);
    EXPECT_DOUBLE_EQ(c.seconds, 90.5);
    EXPECT_TRUE(c.autoplay);
    EXPECT_EQ(c.seed, 7u);
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.dumpState, "s.json");
    EXPECT_EQ(c.windowWidth, 720);
    EXPECT_EQ(c.windowHeight, 1280);
}

TEST(CommandLine, RefusesBadArgumentsWithTheirName) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds", "ten"},
        {"--seconds"},
        {"--seed", "-1"},
        {"--window", "540"},
        {"--window", "10x10"},
        {"--frobnicate"},
        {"--screenshot-at", "nan"},
        {"--seconds", "-5"},
        {"--seeds", "8-1"},
        {"--seeds", "1-x"},
        {"--seeds", "1-100"},
        {"--seeds"},
        {"--seeds", "1-2", "--headless", "--seed", "3"},
        {"--seeds", "1-2", "--headless", "--dump-state", "s.json"},
        {"--seeds", "1-2"},
    };
    // Each row starts with the option at fault, which the error has to name. Some values are
    // malformed, others out of bounds, such as the backward range 8-1, and the last three rows
    // fail by their combination: a range needs a headless run and excludes a single seed or a
    // state dump.
    for (const auto& args : bad) {
        CommandLine c;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, c, error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(CommandLine, ReadsARangeOfSeeds) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(
        CommandLine::Parse({"--headless", "--autoplay", "--seeds", "1-8", "--report", "r.html"}, c, error))
        << error;
    EXPECT_EQ(c.seedsFirst, 1u);
    EXPECT_EQ(c.seedsLast, 8u);
    EXPECT_FALSE(c.seed);
    // Parsed into the same object, so the 1 to 8 from before must be replaced. A lone number is a
    // range of one.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--seeds", "4"}, c, error)) << error;
    EXPECT_EQ(c.seedsFirst, 4u);
    EXPECT_EQ(c.seedsLast, 4u);
}
