#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tl {

// Eight characters of a text as one 64-bit word, the first character in the lowest byte, so that
// decimal digits are read and written eight at a time. Every step works on all eight bytes at once
// with plain integer arithmetic. Inline, as number texts use it for every digit.
class DigitWord {
public:
    static_assert(std::endian::native == std::endian::little);
    static constexpr std::uint64_t zeros = 0x3030303030303030;  // "00000000"

    static std::uint64_t load(const char* text) {
        std::uint64_t word = 0;
        std::memcpy(&word, text, sizeof word);
        return word;
    }

    // How many of the word's characters, from the first, are digits (0 to 8). A byte is a digit
    // when it differs from '0' only in its low half and that half is below ten (adding 6 leaves
    // bit 4 clear); no carry crosses from one byte to the next.
    static int leadingDigits(std::uint64_t word) {
        const std::uint64_t offset = word ^ zeros;
        const std::uint64_t other =
            (offset & 0xF0F0F0F0F0F0F0F0) |
            (((offset & 0x0F0F0F0F0F0F0F0F) + 0x0606060606060606) & 0x1010101010101010);
        return std::countr_zero(other) / 8;
    }

    // The number that the first `count` characters (1 to 8, all digits) write. Characters after
    // them may be anything: a borrow only runs towards later characters, which are shifted out.
    static std::uint32_t value(std::uint64_t word, int count) {
        std::uint64_t digits = (word - zeros) << (8 * (8 - count));
        // Pairs, then fours, then all eight; the shifted-in zeros lead.
        digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FF;
        digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFF;
        return static_cast<std::uint32_t>((digits * 10000 + (digits >> 32)) & 0xFFFFFFFF);
    }

    // The eight digits of a number below 10^8, leading zeros included: split in fours, then pairs,
    // then digits, each step dividing every lane at once by a multiply and shift that is exact in
    // its range.
    static std::uint64_t characters(std::uint32_t number) {
        const std::uint64_t fours = number / 10000 | std::uint64_t{number % 10000} << 32;
        const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007F;
        const std::uint64_t pairs = hundreds | (fours - hundreds * 100) << 16;
        const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
        return (tens | (pairs - tens * 10) << 8) + zeros;
    }
};

}  // namespace tl
