#include "common/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "common/failure.h"

namespace tl {
namespace {

constexpr int doubleDigits = 15;
constexpr int singleDigits = 7;
// Magnitudes below 0.0001 (0.1 x 10^-3) take the exponent form.
constexpr int smallestFixedPoint = -3;

// Digits are read and written eight at a time as one word, the first character in the lowest
// byte.
static_assert(std::endian::native == std::endian::little);
constexpr std::uint64_t eightZeros = 0x3030303030303030;

std::uint64_t eightCharacters(const char* text) {
    std::uint64_t word = 0;
    std::memcpy(&word, text, sizeof word);
    return word;
}

// A decimal number: sign, then 0.d1d2d3... x 10^point. Zero has no digits; the digits never
// start or end with a zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

void dropTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

// The exact decimal value of a finite double: a binary fraction with k bits after the point has
// exactly k decimals, so fixed notation with that many decimals loses nothing.
Decimal exactDecimal(double value) {
    if (!std::isfinite(value)) {
        throw Failure(FailureCode::Overflow);
    }
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) {
        return d;
    }
    int exponent = 0;
    std::frexp(value, &exponent);
    const int decimals = std::max(0, std::numeric_limits<double>::digits - exponent);
    // At most 309 integer digits, or "0." and 1074 decimals.
    std::array<char, 1100> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                      std::chars_format::fixed, std::min(decimals, 1074));
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t mark = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(0, mark);
    const std::string_view fraction = mark < text.size() ? text.substr(mark + 1) : "";
    if (whole != "0") {
        d.digits.append(whole);
        d.digits.append(fraction);
        d.point = static_cast<int>(whole.size());
    } else {
        const std::size_t first = fraction.find_first_not_of('0');
        d.digits.append(fraction.substr(first));
        d.point = -static_cast<int>(first);
    }
    dropTrailingZeros(d);
    return d;
}

// Adds one in the place of the last digit, carrying through nines.
void addOneInLastPlace(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '9') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.digits = "1";
        ++d.point;
    } else {
        ++d.digits.back();
    }
}

// A decimal from the first `count` digits of a scientific text such as "4.7458e+01".
Decimal scientificDecimal(std::string_view text, std::size_t count, bool negative) {
    const std::size_t e = text.find('e');
    int exponent = 0;
    for (std::size_t at = e + 2; at < text.size(); ++at) {
        exponent = exponent * 10 + (text[at] - '0');
    }
    Decimal d;
    d.negative = negative;
    exponent = text[e + 1] == '-' ? -exponent : exponent;
    d.point = exponent + 1;
    d.digits += text[0];
    d.digits.append(text.substr(2, count - 1));
    return d;
}

// A finite, non-zero double rounded to `significant` digits half away from zero, from its
// correctly rounded form of `significant` + 3 digits: that decides the rounding exactly as the
// exact expansion would, unless the three extra digits read 500 and the exact value must decide.
std::optional<Decimal> nearDecimal(double value, int significant) {
    std::array<char, 48> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                      std::chars_format::scientific, significant + 2);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    // The digits are text[0] and text[2] onwards: digit k of them is text[k + 1] for k > 0.
    const std::string_view extra = text.substr(static_cast<std::size_t>(significant) + 1, 3);
    if (extra == "500") {
        return std::nullopt;
    }
    Decimal d = scientificDecimal(text, static_cast<std::size_t>(significant), std::signbit(value));
    if (extra[0] >= '5') {
        addOneInLastPlace(d);
    }
    dropTrailingZeros(d);
    return d;
}

// Powers of ten up to the largest that a double holds exactly.
constexpr std::array<double, 23> exactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// An integer below 2^53 over an exact power of ten: both are exact doubles, so the division rounds
// once, to the double nearest the decimal, as a full reading of its text would.
double exactQuotient(std::uint64_t whole, std::size_t decimals) {
    return static_cast<double>(whole) / exactPowersOfTen[decimals];
}

// A decimal of at most 15 significant digits: a whole number over a power of ten.
struct Quotient {
    std::uint64_t whole = 0;
    std::size_t decimals = 0;
};

// The decimal of at most 15 significant digits, in the range of the fixed form of the default
// text, that a double reads back from, when there is one (every number written with 15 digits is
// one): that decimal is its rounding to 15 digits, since the double lies within half a unit of its
// last binary place of it, far less than half a step of 15 digits. The decimal is found by scaling
// and proven by reading it back.
std::optional<Quotient> quotientOf(double magnitude) {
    if (!(magnitude >= 1e-4 && magnitude < 1e15)) {
        return std::nullopt;
    }
    // Decimals for 15 significant digits; an estimate is enough, as the check below decides.
    std::size_t decimals = 18;
    while (decimals > 0 && magnitude * exactPowersOfTen[decimals] >= 1e15) {
        --decimals;
    }
    const double scaled = std::nearbyint(magnitude * exactPowersOfTen[decimals]);
    if (!(scaled >= 1 && scaled < 1e15)) {
        return std::nullopt;
    }
    const auto whole = static_cast<std::uint64_t>(scaled);
    if (exactQuotient(whole, decimals) != magnitude) {
        return std::nullopt;
    }
    return Quotient{whole, decimals};
}

// The fixed form of a quotient of at least 1 over 10^decimals: the whole digits or "0", then
// the decimals without trailing zeros.
// The eight digits of a number below 10^8, leading zeros included, as characters: split in
// fours, then pairs, then digits, each step dividing every lane at once by a multiply and shift
// that is exact in its range.
std::uint64_t eightDigitCharacters(std::uint32_t number) {
    const std::uint64_t fours = number / 10000 | std::uint64_t{number % 10000} << 32;
    const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007F;
    const std::uint64_t pairs = hundreds | (fours - hundreds * 100) << 16;
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000F;
    return (tens | (pairs - tens * 10) << 8) + eightZeros;
}

void appendQuotient(std::string& text, Quotient q, bool negative, char mark) {
    // Sixteen digits hold the whole number, which is below 10^15 and at least 1.
    std::array<char, 16> buffer{};
    const std::uint64_t high =
        eightDigitCharacters(static_cast<std::uint32_t>(q.whole / 100000000));
    const std::uint64_t low = eightDigitCharacters(static_cast<std::uint32_t>(q.whole % 100000000));
    std::memcpy(buffer.data(), &high, sizeof high);
    std::memcpy(buffer.data() + 8, &low, sizeof low);
    const std::size_t first =
        static_cast<std::size_t>(high != eightZeros ? std::countr_zero(high ^ eightZeros) / 8
                                                    : 8 + std::countr_zero(low ^ eightZeros) / 8);
    std::size_t count = buffer.size() - first;
    while (q.decimals > 0 && buffer[first + count - 1] == '0') {
        --count;
        --q.decimals;
    }
    const std::string_view digits(buffer.data() + first, count);
    if (negative) {
        text += '-';
    }
    if (count > q.decimals) {
        text.append(digits.substr(0, count - q.decimals));
    } else {
        text += '0';
    }
    if (q.decimals > 0) {
        text += mark;
        text.append(q.decimals - std::min(count, q.decimals), '0');
        text.append(digits.substr(count - std::min(count, q.decimals)));
    }
}

// The decimal value of a double for rounding to `significant` digits: the short form when it
// decides the rounding, else the exact expansion.
Decimal decimalFor(double value, int significant) {
    if (value != 0 && std::isfinite(value)) {
        if (auto d = nearDecimal(value, significant)) {
            return std::move(*d);
        }
    }
    return exactDecimal(value);
}

// Keeps the first `keep` significant digits, rounding the rest half away from zero.
void roundToDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        addOneInLastPlace(d);
    }
    dropTrailingZeros(d);
}

// Appends the integer digits (at least minWhole, zero-padded), then the decimals (at least
// minDecimals), with the mark before the decimals when there are any or when markAlways is set.
void appendFixed(std::string& text, const Decimal& d, int minWhole, int minDecimals,
                 bool markAlways, char mark) {
    const auto count = static_cast<int>(d.digits.size());
    const std::string_view digits = d.digits;
    const int whole = std::max(d.point, 0);
    const int decimals =
        d.point > 0 ? std::max(count - d.point, 0) : (count > 0 ? count - d.point : 0);
    if (d.negative && count > 0) {
        text += '-';
    }
    text.append(static_cast<std::size_t>(std::max(minWhole - whole, 0)), '0');
    if (d.point > 0) {
        text.append(digits.substr(0, static_cast<std::size_t>(std::min(d.point, count))));
        text.append(static_cast<std::size_t>(std::max(d.point - count, 0)), '0');
    }
    if (!markAlways && decimals == 0 && minDecimals <= 0) {
        return;
    }
    text += mark;
    if (d.point > 0) {
        text.append(digits.substr(static_cast<std::size_t>(std::min(d.point, count))));
    } else if (count > 0) {
        text.append(static_cast<std::size_t>(-d.point), '0');
        text.append(digits);
    }
    text.append(static_cast<std::size_t>(std::max(minDecimals - decimals, 0)), '0');
}

void appendDefault(std::string& text, Decimal& d, int significant, char mark) {
    roundToDigits(d, significant);
    if (d.digits.empty()) {
        text += '0';
        return;
    }
    if (d.point >= smallestFixedPoint && d.point <= significant) {
        appendFixed(text, d, 1, 0, false, mark);
        return;
    }
    const int exponent = d.point - 1;
    d.point = 1;
    appendFixed(text, d, 1, 0, false, mark);
    text += exponent < 0 ? "E-" : "E+";
    if (std::abs(exponent) < 10) {
        text += '0';
    }
    std::array<char, 8> digits{};
    const auto written =
        std::to_chars(digits.data(), digits.data() + digits.size(), std::abs(exponent));
    text.append(digits.data(), written.ptr);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The bytes of the word that are not digits, each flagged in its own byte: a byte is a digit when
// it differs from '0' only in its low half, and that half is below ten (adding 6 leaves bit 4
// clear).
std::uint64_t nonDigitBytes(std::uint64_t word) {
    const std::uint64_t offset = word ^ eightZeros;
    return (offset & 0xF0F0F0F0F0F0F0F0) |
           (((offset & 0x0F0F0F0F0F0F0F0F) + 0x0606060606060606) & 0x1010101010101010);
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    for (; at + 8 <= text.size(); at += 8) {
        if (const std::uint64_t other = nonDigitBytes(eightCharacters(text.data() + at))) {
            return at + static_cast<std::size_t>(std::countr_zero(other) / 8);
        }
    }
    if (at < text.size() && text.size() >= 8) {
        // The last eight characters, the ones before `at` shifted out.
        const std::size_t rest = text.size() - at;
        const std::uint64_t other =
            nonDigitBytes(eightCharacters(text.data() + text.size() - 8)) >> (8 * (8 - rest));
        return other != 0 ? at + static_cast<std::size_t>(std::countr_zero(other) / 8)
                          : text.size();
    }
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at;
}

// The value of eight digits, each byte of the word holding one (0 to 9): pairs, then fours, then
// all eight, by multiply and shift.
std::uint64_t eightDigitsValue(std::uint64_t word) {
    word = (word * 10 + (word >> 8)) & 0x00FF00FF00FF00FF;
    word = (word * 100 + (word >> 16)) & 0x0000FFFF0000FFFF;
    return (word * 10000 + (word >> 32)) & 0xFFFFFFFF;
}

constexpr std::array<std::uint64_t, 8> wholePowersOfTen = {1,     10,     100,     1000,
                                                           10000, 100000, 1000000, 10000000};

// `value` followed by the digits, modulo 2^64.
std::uint64_t appendDigitsValue(std::uint64_t value, std::string_view digits) {
    std::size_t at = 0;
    for (; at + 8 <= digits.size(); at += 8) {
        value =
            value * 100000000 + eightDigitsValue(eightCharacters(digits.data() + at) - eightZeros);
    }
    const std::size_t rest = digits.size() - at;
    if (rest > 0 && at > 0) {
        // The last eight digits, the ones already taken cleared to leading zeros.
        const std::uint64_t word =
            (eightCharacters(digits.data() + digits.size() - 8) - eightZeros) &
            (~std::uint64_t{0} << (8 * (8 - rest)));
        return value * wholePowersOfTen[rest] + eightDigitsValue(word);
    }
    for (; at < digits.size(); ++at) {
        value = value * 10 + static_cast<std::uint64_t>(digits[at] - '0');
    }
    return value;
}

// A number read from the start of a text: how many characters it takes (0 when the text does not
// start with a number) and its value.
struct Scan {
    std::size_t length = 0;
    double value = 0;
};

// Decimal exponent of the leading significant digit of a plain number text ("-12.5e3" gives 4).
// Only its sign is needed, to tell overflow from underflow, so the exponent part saturates.
long long leadingExponent(std::string_view plain) {
    const std::size_t e = std::min(plain.find_first_of("eE"), plain.size());
    const std::string_view mantissa = plain.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    long long exponent = first < point ? static_cast<long long>(point - first) - 1
                                       : -static_cast<long long>(first - point);
    long long written = 0;
    std::size_t at = e + 1;
    const bool negative = at < plain.size() && plain[at] == '-';
    at += at < plain.size() && (plain[at] == '-' || plain[at] == '+') ? 1 : 0;
    for (; at < plain.size(); ++at) {
        written = std::min(written * 10 + (plain[at] - '0'), 1000000000LL);
    }
    return exponent + (negative ? -written : written);
}

// A number of at most 15 significant digits and 22 decimals, read as a whole number over a power of
// ten; nothing for any other. Up to 19 digits fit in 64 bits, so the whole number tells how many
// of them are significant.
std::optional<double> shortDecimalValue(std::string_view whole, std::string_view decimals) {
    constexpr std::uint64_t fifteenDigitsEnd = 1000000000000000;
    if (whole.size() + decimals.size() > 19 || decimals.size() >= exactPowersOfTen.size()) {
        return std::nullopt;
    }
    const std::uint64_t value = appendDigitsValue(appendDigitsValue(0, whole), decimals);
    if (value >= fifteenDigitsEnd) {
        return std::nullopt;
    }
    return exactQuotient(value, decimals.size());
}

Scan scanNumber(std::string_view text, char mark) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const std::size_t wholeEnd = skipDigits(text, at);
    std::size_t end = wholeEnd;
    bool digits = wholeEnd > at;
    std::string_view decimals;
    if (end < text.size() && text[end] == mark) {
        const std::size_t decimalsEnd = skipDigits(text, end + 1);
        if (digits || decimalsEnd > end + 1) {
            digits = true;
            decimals = text.substr(end + 1, decimalsEnd - end - 1);
            end = decimalsEnd;
        }
    }
    if (!digits) {
        return {};
    }
    const std::size_t digitsEnd = end;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent) {
            end = exponentEnd;
        }
    }
    if (end == digitsEnd) {
        if (const auto value = shortDecimalValue(text.substr(at, wholeEnd - at), decimals)) {
            return {end, text[0] == '-' ? -*value : *value};
        }
    }
    const std::size_t sign = text[0] == '+' ? 1 : 0;
    std::string_view plain = text.substr(sign, end - sign);
    std::string withPoint;
    if (mark != '.') {
        withPoint = plain;
        std::replace(withPoint.begin(), withPoint.end(), mark, '.');
        plain = withPoint;
    }
    Scan scan{end, 0};
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), scan.value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is an overflow; too small for a double reads as zero.
        if (leadingExponent(plain) >= 0) {
            throw Failure(FailureCode::Overflow);
        }
        scan.value = 0;
    }
    return scan;
}

std::size_t skipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    return at;
}

}  // namespace

std::string NumberText::format(double value) const {
    std::string text;
    appendFormat(text, value);
    return text;
}

std::string NumberText::format(float value) const {
    Decimal d = decimalFor(static_cast<double>(value), singleDigits);
    std::string text;
    appendDefault(text, d, singleDigits, mark_);
    return text;
}

std::string NumberText::item(double value) const {
    std::string text;
    appendItem(text, value);
    return text;
}

void NumberText::appendFormat(std::string& text, double value) const {
    // Every number read from a text of up to 15 digits, as are those of an area file.
    if (const auto quotient = quotientOf(std::fabs(value))) {
        appendQuotient(text, *quotient, value < 0, mark_);
        return;
    }
    Decimal d = decimalFor(value, doubleDigits);
    appendDefault(text, d, doubleDigits, mark_);
}

void NumberText::appendItem(std::string& text, double value) const {
    const std::size_t start = text.size();
    text += ' ';
    appendFormat(text, value);
    if (text[start + 1] == '-') {
        text.erase(start, 1);
    }
    text += ' ';
}

std::string NumberText::pattern(double value, std::string_view pattern) const {
    const std::size_t point = std::min(pattern.find('.'), pattern.size());
    const std::string_view whole = pattern.substr(0, point);
    const std::string_view decimals = point < pattern.size() ? pattern.substr(point + 1) : "";
    const std::size_t minDecimals = std::min(decimals.find_first_not_of('0'), decimals.size());
    if (whole.find_first_not_of("#0") != std::string_view::npos ||
        decimals.substr(minDecimals).find_first_not_of('#') != std::string_view::npos) {
        throw Failure(FailureCode::InvalidCall, "format pattern " + std::string(pattern));
    }
    Decimal d = exactDecimal(value);
    const auto maxDecimals = static_cast<int>(decimals.size());
    roundToDigits(d, std::min(d.point + maxDecimals, doubleDigits));
    std::string text;
    appendFixed(text, d, static_cast<int>(std::count(whole.begin(), whole.end(), '0')),
                static_cast<int>(minDecimals), point < pattern.size(), mark_);
    return text;
}

double NumberText::parse(std::string_view text) const {
    const std::size_t start = skipBlanks(text, 0);
    const Scan scan = scanNumber(text.substr(start), mark_);
    if (scan.length == 0 || skipBlanks(text, start + scan.length) != text.size()) {
        throw Failure(FailureCode::TypeMismatch);
    }
    return scan.value;
}

double NumberText::leadingNumber(std::string_view text) const {
    return scanNumber(text.substr(skipBlanks(text, 0)), mark_).value;
}

}  // namespace tl
