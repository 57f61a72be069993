#include "common/local_text.h"

#include <gtest/gtest.h>

#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tl {
namespace {

struct Both {
    std::string local;
    std::string utf8;
};

// Texts that go both ways unchanged: the local text in UTF-8 and back.
TEST(LocalTextTest, TakesTextsToUtf8AndBack) {
#ifdef _WIN32
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 1252";
    }
    const Both cases[] = {{"", ""}, {"Apron West", "Apron West"}, {"Z\xFCrich \x80", "Zürich €"}};
#else
    const Both cases[] = {
        {"", ""}, {"Apron West", "Apron West"}, {"Zürich €", "Zürich €"}, {"Łódź", "Łódź"}};
#endif
    for (const Both& text : cases) {
        EXPECT_EQ(LocalText::toUtf8(text.local), text.utf8);
        EXPECT_EQ(LocalText::fromUtf8(text.utf8), text.local);
    }
}

TEST(LocalTextTest, RefusesWhatIsNotUtf8OrHasNoPlaceInTheLocalEncoding) {
    // Latin-1, a lone continuation byte, an overlong slash, a surrogate, past U+10FFFF.
    for (const char* text : {"Z\xFCrich", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_EQ(LocalText::fromUtf8(text), std::nullopt) << text;
    }
#ifdef _WIN32
    if (GetACP() == 1252) {
        // Windows-1252 has no Ł and no ω, and takes no look-alike for them.
        EXPECT_EQ(LocalText::fromUtf8("Łódź"), std::nullopt);
        EXPECT_EQ(LocalText::fromUtf8("ω"), std::nullopt);
    }
#endif
}

#ifndef _WIN32
// flatten.txt carried over from Windows holds Windows-1252: what is not UTF-8 is read as that.
TEST(LocalTextTest, ReadsTextsThatAreNotUtf8AsWindows1252) {
    EXPECT_EQ(LocalText::toUtf8("Z\xFCrich \x80\x9F"), "Zürich €Ÿ");
    EXPECT_EQ(LocalText::toUtf8("\x81 \x8D"), "\uFFFD \uFFFD");  // unassigned there
}
#endif

}  // namespace
}  // namespace tl
