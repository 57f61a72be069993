#include "common/local_text.h"

#include <array>
#include <cstdint>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tl {

namespace {

// The length of the UTF-8 sequence at `at`, or 0 when none starts there.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = length > 1 ? byte(at + 1) : 0;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

#ifdef _WIN32

// The text in UTF-16 from the given code page; empty for an empty text or one that is not valid
// there.
std::wstring wide(UINT codePage, DWORD flags, std::string_view text) {
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), size, result.data(), length);
    return result;
}

// UTF-16 in the given code page; none when a character has no place in it.
std::optional<std::string> narrow(UINT codePage, std::wstring_view text) {
    const int size = static_cast<int>(text.size());
    // UTF-8, which may be the ANSI code page too, takes no flags and never needs a stand-in.
    const bool utf = codePage == CP_UTF8;
    BOOL substituted = FALSE;
    const DWORD flags = utf ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length = WideCharToMultiByte(codePage, flags, text.data(), size, nullptr, 0, nullptr,
                                           utf ? nullptr : &substituted);
    if (substituted || (length <= 0 && !text.empty())) {
        return std::nullopt;
    }
    std::string result(text.empty() ? 0 : static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), size, result.data(), length, nullptr,
                        nullptr);
    return result;
}

#else

// Windows-1252 0x80 to 0x9F; the other bytes are Latin-1. 0: unassigned.
constexpr std::array<std::uint16_t, 32> windows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

#endif

}  // namespace

std::string LocalText::toUtf8(std::string_view local) {
#ifdef _WIN32
    return narrow(CP_UTF8, wide(GetACP(), 0, local)).value_or(std::string());
#else
    if (isUtf8(local)) {
        return std::string(local);
    }
    std::string result;
    for (const char c : local) {
        const auto byte = static_cast<unsigned char>(c);
        const std::uint16_t mapped = byte >= 0x80 && byte < 0xA0 ? windows1252[byte - 0x80] : byte;
        appendUtf8(result, mapped != 0 || byte == 0 ? mapped : 0xFFFD);
    }
    return result;
#endif
}

std::optional<std::string> LocalText::fromUtf8(std::string_view utf8) {
    if (!isUtf8(utf8)) {
        return std::nullopt;
    }
#ifdef _WIN32
    return narrow(GetACP(), wide(CP_UTF8, 0, utf8));
#else
    return std::string(utf8);
#endif
}

}  // namespace tl
