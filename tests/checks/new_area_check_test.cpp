#include "checks/new_area_check.h"

#include <gtest/gtest.h>

#include <limits>

namespace tl {
namespace {

TEST(NewAreaCheck, RefusesWhatTheBuildCannotUse) {
    const NumberText point('.');
    struct Case {
        const char* name;
        const char* elevation;
        std::string problem;
    };
    const Case cases[] = {
        {"Apron North", "412.5", ""},
        {"Apron", "-1000", ""},
        {"Apron", "10000", ""},
        {"Apron", " 412.5 ", ""},
        {"Apron/North", "412.5",
         "Area name \"Apron/North\" holds the character /, which file names may not hold."},
        {"", "412.5", "The area name is empty."},
        {"CON", "412.5", "Area name \"CON\" is the name of a device."},
        {"Apron", "412,5",
         "Elevation \"412,5\" is not a number of metres with the decimal mark \".\"."},
        {"Apron", "412 m",
         "Elevation \"412 m\" is not a number of metres with the decimal mark \".\"."},
        {"Apron", "", "Elevation \"\" is not a number of metres with the decimal mark \".\"."},
        {"Apron", "99999999999", "Elevation \"99999999999\" is outside -1000 to 10000 metres."},
        {"Apron", "1e400",
         "Elevation \"1e400\" is not a number of metres with the decimal mark \".\"."},
        {"Apron", "-1000.5", "Elevation \"-1000.5\" is outside -1000 to 10000 metres."},
        {"a:b", "20000",
         "Area name \"a:b\" holds the character :, which file names may not hold.\r\n"
         "Elevation \"20000\" is outside -1000 to 10000 metres."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewAreaCheck::problem(c.name, c.elevation, point), c.problem)
            << c.name << " " << c.elevation;
    }
    // The decimal mark of the regional settings, as the build reads it.
    EXPECT_EQ(NewAreaCheck::problem("Apron", "412,5", NumberText(',')), "");
    EXPECT_EQ(NewAreaCheck::problem("Apron", "412.5", NumberText(',')),
              "Elevation \"412.5\" is not a number of metres with the decimal mark \",\".");
}

// A name of the file, in any case, is refused with the line that has it; the first such line
// is named, and a name that is no file name is told as such only.
TEST(NewAreaCheck, RefusesANameTheFileHasAlready) {
    const std::vector<NameClashes::Named> used = {{"Apron", 2}, {"", 5}, {"taxiway", 9}};
    const std::pair<const char*, std::string> cases[] = {
        {"Apron 2", ""},
        {"", "The area name is empty."},
        {"TAXIWAY",
         "The area name \"TAXIWAY\" is used already by the area at line 9 of flatten.txt "
         "(\"taxiway\"), and names that differ only in case give one file."},
        {"apron",
         "The area name \"apron\" is used already by the area at line 2 of flatten.txt "
         "(\"Apron\"), and names that differ only in case give one file."},
    };
    for (const auto& [name, problem] : cases) {
        EXPECT_EQ(NewAreaCheck::problem(name, "412.5", NumberText(), used), problem) << name;
    }
    EXPECT_EQ(NewAreaCheck::problem("apron", "412.5", NumberText(), {{"Apron", 2}, {"APRON", 7}}),
              NewAreaCheck::problem("apron", "412.5", NumberText(), {{"Apron", 2}}));
}

TEST(NewAreaCheck, TakesAnImportedElevationInMetresWithinTheSameRange) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double elevation;
        std::string problem;
    };
    const Case cases[] = {
        {"Apron", -1000, ""},
        {"Apron", 10000, ""},
        {"Apron", 10000.5, "the elevation 10000.5 m is outside -1000 to 10000 m"},
        {"Apron", -inf, "the elevation is not a number"},
        {"Apron", nan, "the elevation is not a number"},
        // The name comes first: one reason a feature is refused.
        {"NUL", nan, "area name \"NUL\" is the name of a device"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewAreaCheck::problem(c.name, c.elevation), c.problem)
            << c.name << " " << c.elevation;
    }
}

}  // namespace
}  // namespace tl
