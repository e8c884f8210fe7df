/*
 * Checks the conversion between the setting's comma-separated effect numbers and a table of flags,
 * one per effect. Each text is parsed and then formatted again, which shows what is dropped.
 */
#include "photos/core/RandomTransitionSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Checked(const TransitionChoice& choice)
{
    std::vector<int> effects;
    for (size_t i = 0; i < choice.size(); ++i)
        if (choice[i])
            effects.push_back(static_cast<int>(i));
    return effects;
}

TEST(RandomTransitionSet, ReadsTheSettingText)
{
    const struct {
        const char* text;
        std::vector<int> effects;
        const char* stored;
    } cases[] = {
        {"3,7", {3, 7}, "3,7"},
        {"1,,70,2", {1, 2}, "1,2"},
        {"", {}, ""},
        {"29,5,1", {1, 5, 29}, "1,5,29"},
        {"0,67,68,-3", {67}, "67"},
        {" 4x,abc,12", {4, 12}, "4,12"},
        {"99999999999999999999,5", {5}, "5"},
        {",", {}, ""},
    };
    // Flags keep neither order nor repeats, so "29,5,1" is written back as "1,5,29". Entries
    // outside 1 to 67 are dropped, while " 4x" still counts as 4.
    for (const auto& c : cases) {
        const TransitionChoice choice = ParseTransitionSet(c.text);
        EXPECT_EQ(Checked(choice), c.effects) << c.text;
        EXPECT_EQ(FormatTransitionSet(choice), c.stored) << c.text;
    }
}

TEST(RandomTransitionSet, EffectZeroIsNeverWritten)
{
    TransitionChoice choice{};
    // Set directly, because parsing already drops a 0.
    choice[0] = true;
    choice[52] = true;
    EXPECT_EQ(FormatTransitionSet(choice), "52");
}

} // namespace
