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

#include "common/digit_word.h"
#include "common/failure.h"

namespace tl {
namespace {

constexpr int doubleDigits = 15;
constexpr std::uint64_t fifteenDigitsEnd = 1000000000000000;
constexpr int singleDigits = 7;
// Magnitudes below 0.0001 (0.1 x 10^-3) take the exponent form.
constexpr int smallestFixedPoint = -3;

// Whole powers of ten for the digits of one word.
constexpr std::array<std::uint64_t, 9> wordPowersOfTen = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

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
        // push_back, not assignment of "1": GCC 12 at -O3 takes the inlined copy of an assignment
        // here for an overlapping one (a false -Wrestrict alarm).
        d.digits.push_back('1');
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
    // Decimals for 15 significant digits: 14 less the decimal exponent, which is the binary
    // exponent times log10(2) rounded down, or one more. An estimate is enough, as the check below
    // decides.
    const int binaryExponent =
        static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
    std::size_t decimals =
        static_cast<std::size_t>(std::min(14 - (binaryExponent * 1233 >> 12), 18));
    if (decimals > 0 && magnitude * exactPowersOfTen[decimals] >= 1e15) {
        --decimals;
    }
    const auto whole = static_cast<std::uint64_t>(magnitude * exactPowersOfTen[decimals] + 0.5);
    if (whole < 1 || whole >= fifteenDigitsEnd) {
        return std::nullopt;
    }
    if (exactQuotient(whole, decimals) != magnitude) {
        return std::nullopt;
    }
    return Quotient{whole, decimals};
}

// The fixed form of a quotient of at least 1 over 10^decimals: the sign, the whole digits or "0",
// then the mark and the decimals without trailing zeros. Laid out in place with copies of fixed
// size, which may write past what they keep, and appended at once.
void appendQuotient(std::string& text, Quotient q, bool negative, char mark) {
    // Sixteen digits hold the whole number, which is below 10^15 and at least 1; the rest of the
    // buffer is room for the fixed-size copies.
    std::array<char, 32> digits{};
    const std::uint64_t high =
        DigitWord::characters(static_cast<std::uint32_t>(q.whole / 100000000));
    const std::uint64_t low =
        DigitWord::characters(static_cast<std::uint32_t>(q.whole % 100000000));
    std::memcpy(digits.data(), &high, sizeof high);
    std::memcpy(digits.data() + 8, &low, sizeof low);
    const std::size_t first = static_cast<std::size_t>(
        high != DigitWord::zeros ? std::countr_zero(high ^ DigitWord::zeros) / 8
                                 : 8 + std::countr_zero(low ^ DigitWord::zeros) / 8);
    std::size_t end = 16;
    while (q.decimals > 0 && digits[end - 1] == '0') {
        --end;
        --q.decimals;
    }
    const std::size_t count = end - first;
    const std::size_t wholeCount = count > q.decimals ? count - q.decimals : 0;
    // A sign, sixteen digits, a mark, up to seventeen zeros and sixteen digits.
    std::array<char, 64> out{};
    char* at = out.data();
    *at = '-';
    at += negative ? 1 : 0;
    std::memcpy(at, digits.data() + first, 16);
    *at = wholeCount > 0 ? *at : '0';
    at += std::max<std::size_t>(wholeCount, 1);
    if (q.decimals > 0) {
        *at++ = mark;
        std::memset(at, '0', 24);
        at += q.decimals - (count - wholeCount);
        std::memcpy(at, digits.data() + first + wholeCount, 16);
        at += count - wholeCount;
    }
    text.append(out.data(), at);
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

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at;
}

// Reads the digits of a text from `at` on into `value`, which wraps beyond 19 digits, and returns
// where they end. Eight at a time while eight characters are left, then the last eight of the text
// with those before `at` shifted out (zero bytes are not digits); one by one in a text shorter
// than eight.
std::size_t readDigits(std::string_view text, std::size_t at, std::uint64_t& value) {
    const auto take = [&value](std::uint64_t word) {
        const int count = DigitWord::leadingDigits(word);
        if (count > 0) {
            value = value * wordPowersOfTen[static_cast<std::size_t>(count)] +
                    DigitWord::value(word, count);
        }
        return static_cast<std::size_t>(count);
    };
    while (at + 8 <= text.size()) {
        const std::size_t count = take(DigitWord::load(text.data() + at));
        at += count;
        if (count < 8) {
            return at;
        }
    }
    if (at < text.size() && text.size() >= 8) {
        const std::size_t rest = text.size() - at;
        return at + take(DigitWord::load(text.data() + text.size() - 8) >> (8 * (8 - rest)));
    }
    for (; at < text.size() && isDigit(text[at]); ++at) {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
    }
    return at;
}

// A number read from the start of a text: how many characters it takes (0 when the text does not
// start with a number) and its value.
struct Scan {
    std::size_t length = 0;
    double value = 0;
    bool overflow = false;  // too large for a double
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
std::optional<double> shortDecimalValue(std::uint64_t whole, std::size_t digits,
                                        std::size_t decimals) {
    if (digits > 19 || decimals >= exactPowersOfTen.size() || whole >= fifteenDigitsEnd) {
        return std::nullopt;
    }
    return exactQuotient(whole, decimals);
}

Scan scanNumber(std::string_view text, char mark) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    std::uint64_t whole = 0;
    const std::size_t wholeEnd = readDigits(text, at, whole);
    std::size_t end = wholeEnd;
    bool digits = wholeEnd > at;
    std::size_t decimals = 0;
    if (end < text.size() && text[end] == mark) {
        const std::size_t decimalsEnd = readDigits(text, end + 1, whole);
        if (digits || decimalsEnd > end + 1) {
            digits = true;
            decimals = decimalsEnd - end - 1;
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
        if (const auto value = shortDecimalValue(whole, wholeEnd - at + decimals, decimals)) {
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
        scan.overflow = leadingExponent(plain) >= 0;
        scan.value = 0;
    }
    return scan;
}

double valueOf(const Scan& scan) {
    if (scan.overflow) {
        throw Failure(FailureCode::Overflow);
    }
    return scan.value;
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
    // Text after the number makes it no number at all, however large the number alone.
    if (scan.length == 0 || skipBlanks(text, start + scan.length) != text.size()) {
        throw Failure(FailureCode::TypeMismatch);
    }
    return valueOf(scan);
}

double NumberText::leadingNumber(std::string_view text) const {
    return valueOf(scanNumber(text.substr(skipBlanks(text, 0)), mark_));
}

}  // namespace tl
