/*
 * Pins the numeric values of the game's enums and checks that engine::EnumFromName and
 * engine::EnumToName convert between names and those numbers. Reordering an enum or inserting a
 * value in the middle would shift the numbers and fail here.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/GameEnums.h"

namespace {

// The numbers are the saved format; a handful from each end of the longer lists.
TEST(GameVocabulary, ValuesAreTheStoredNumbers) {
    EXPECT_EQ(static_cast<int>(StationType::PhotoBooth), 14);
    EXPECT_EQ(static_cast<int>(TaskType::TakePhoto), 12);
    EXPECT_EQ(static_cast<int>(EItemId::Film), 19);
    EXPECT_EQ(static_cast<int>(EItemId::BlackCoffee), 12);
    EXPECT_EQ(static_cast<int>(AnimBot::Pose), 10);
    EXPECT_EQ(static_cast<int>(RewardType::Skin), 4);
    EXPECT_EQ(static_cast<int>(RewardAdFeature::CleanBot), 11);
    EXPECT_EQ(static_cast<int>(TypeOfUnlockingSkinCondition::SpinWheel), 4);
    EXPECT_EQ(static_cast<int>(BaseColorOutlineType::orangeMap2), 8);
    EXPECT_EQ(static_cast<int>(HapticType::selection), 8);
}

TEST(GameVocabulary, NamesReadBothWays) {
    struct Case {
        const char* name;
        int value;
    };
    // The values skip about on purpose of coverage: each name must give its own number, and that
    // number must give back the same spelling.
    const Case items[] = {{"None", 0}, {"RawChicken", 1}, {"Garbage", 3}, {"WhiteCoffee", 13}, {"Film", 19}};
    for (const Case& c : items) {
        EItemId id{};
        ASSERT_TRUE(engine::EnumFromName(c.name, id)) << c.name;
        EXPECT_EQ(static_cast<int>(id), c.value);
        EXPECT_STREQ(engine::EnumToName(id), c.name);
    }
    BotBuffType b{};
    ASSERT_TRUE(engine::EnumFromName("BuffCapacity", b));
    EXPECT_EQ(static_cast<int>(b), 2);
}

// EnumToName returns null for a gap in the numbering, so a caller has to check before using the
// result as text. The digits "3" still convert, so such a value can be read by number.
TEST(GameVocabulary, ValueThreeOfTheSkinConditionHasNoName) {
    EXPECT_EQ(engine::EnumToName(static_cast<TypeOfUnlockingSkinCondition>(3)), nullptr);
    TypeOfUnlockingSkinCondition c{};
    ASSERT_TRUE(engine::EnumFromName("3", c));
    EXPECT_EQ(static_cast<int>(c), 3);
}

}  // namespace
