#include "scasm/new_area_check.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tl
