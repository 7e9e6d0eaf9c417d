/*
 * Checks number reading and 16-bit arithmetic against fixed results: 16-bit values wrap modulo
 * 65536, so 32768 becomes -32768.
 */
#include "platform/text/Int16.h"

#include <gtest/gtest.h>

struct AtoiCase {
    const char* text;
    int expected;
};

TEST(Atoi16, FollowsTheLeadingIntegerRuleAndWraps) {
    // The twenty nines wrap in 64 bits first: less five times 2^64 they leave 7766279631452241919,
    // which Wrap16 cuts to 16 bits.
    const AtoiCase cases[] = {
        {"", 0},           {"abc", 0},   {"12abc", 12},
        {"  \t42", 42},    {"-1", -1},   {"+7", 7},
        {"-", 0},          {"- 1", 0},   {"32767", 32767},
        {"32768", -32768}, {"65536", 0}, {"65537", 1},
        {"-32769", 32767}, {"0010", 10}, {"99999999999999999999", Wrap16(7766279631452241919LL)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Atoi16(c.text), c.expected) << "text: '" << c.text << "'";
}

// Division drops the fraction towards zero, so -7 / 2 is -3; -32768 / -1 gives 32768, one past the
// top, and wraps back.
TEST(Int16Arithmetic, WrapsWithoutUndefinedBehaviour) {
    EXPECT_EQ(Add16(32767, 1), -32768);
    EXPECT_EQ(Sub16(-32768, 1), 32767);
    EXPECT_EQ(Mul16(300, 300), Wrap16(90000));
    EXPECT_EQ(Neg16(-32768), -32768);
    EXPECT_EQ(Div16(-7, 2), -3);
    EXPECT_EQ(Div16(-32768, -1), -32768);
}

struct StrToULCase {
    const char* text;
    std::uint32_t expected;
};

TEST(StrToUL0, ReadsDecimalOctalAndHexLikeTheCLibrary) {
    // A leading 0 means octal, so "09" stops at the 9 and gives 0. A minus sign wraps, but
    // 4294967296, one too large, is held at 0xFFFFFFFF.
    const StrToULCase cases[] = {
        {"255", 255u},
        {"0xFF", 255u},
        {"0XfF", 255u},
        {"010", 8u},
        {"16711680", 16711680u},
        {"", 0u},
        {"red", 0u},
        {"  12", 12u},
        {"-1", 0xFFFFFFFFu},
        {"-256", 0xFFFFFF00u},
        {"4294967296", 0xFFFFFFFFu},
        {"0x", 0u},
        {"09", 0u},
        {"0", 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToUL0(c.text), c.expected) << "text: '" << c.text << "'";
}
