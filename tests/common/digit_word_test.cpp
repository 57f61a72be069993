#include "common/digit_word.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tl {
namespace {

std::uint64_t wordOf(const std::string& eight) {
    return DigitWord::load(eight.data());
}

// Every byte value in every place after a run of digits: the run ends there exactly when the byte
// is not '0' to '9', whatever the bytes after it hold.
TEST(DigitWord, LeadingDigitsStopAtTheFirstOtherByte) {
    for (int place = 0; place < 8; ++place) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string eight = "12345678";
            eight[static_cast<std::size_t>(place)] = static_cast<char>(byte);
            for (std::size_t after = static_cast<std::size_t>(place) + 1; after < 8; ++after) {
                eight[after] = static_cast<char>(0xFF - after);  // bytes that carry on adding
            }
            const bool digit = byte >= '0' && byte <= '9';
            EXPECT_EQ(DigitWord::leadingDigits(wordOf(eight)), digit ? place + 1 : place)
                << "byte " << byte << " in place " << place;
        }
    }
    EXPECT_EQ(DigitWord::leadingDigits(wordOf("98765432")), 8);
    EXPECT_EQ(DigitWord::leadingDigits(wordOf("00000000")), 8);
}

// The first count digits read as a number, with anything after them, against a plain reading.
TEST(DigitWord, ValueOfTheFirstDigits) {
    std::mt19937_64 random(8);
    for (int i = 0; i < 20000; ++i) {
        std::string eight(8, ' ');
        for (char& c : eight) {
            c = static_cast<char>(random() % 256);
        }
        const int count = 1 + static_cast<int>(random() % 8);
        std::uint32_t expected = 0;
        for (int k = 0; k < count; ++k) {
            const char digit = static_cast<char>('0' + random() % 10);
            eight[static_cast<std::size_t>(k)] = digit;
            expected = expected * 10 + static_cast<std::uint32_t>(digit - '0');
        }
        EXPECT_EQ(DigitWord::value(wordOf(eight), count), expected) << eight << " " << count;
    }
    EXPECT_EQ(DigitWord::value(wordOf("99999999"), 8), 99999999u);
    EXPECT_EQ(DigitWord::value(wordOf("00000001"), 8), 1u);
    EXPECT_EQ(DigitWord::value(wordOf("0/......"), 1), 0u);
}

TEST(DigitWord, CharactersOfANumberBelowAHundredMillion) {
    std::mt19937 random(9);
    std::vector<std::uint32_t> numbers = {0,        1,        9,     10,      99,
                                          100,      9999,     10000, 10001,   99999999,
                                          10000000, 12345678, 90909, 5000000, 99990000};
    for (int i = 0; i < 20000; ++i) {
        numbers.push_back(random() % 100000000);
    }
    for (const std::uint32_t number : numbers) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "%08u", number);
        const std::uint64_t word = DigitWord::characters(number);
        std::string written(8, ' ');
        std::memcpy(written.data(), &word, written.size());
        EXPECT_EQ(written, expected);
    }
}

}  // namespace
}  // namespace tl
