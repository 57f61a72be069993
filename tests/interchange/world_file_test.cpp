#include "interchange/world_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/interchange_error.h"

namespace tl {
namespace {

std::string reason(const std::string& text) {
    try {
        WorldFile::read(text);
    } catch (const InterchangeError& error) {
        return error.what();
    }
    return "read";
}

TEST(WorldFileTest, SixTermsInTheirOrder) {
    const WorldFile file =
        WorldFile::read("0.0001\r\n0.00002\n-0.00003\n-1.0E-04\n  8.40005\n47.49995\n\n");
    EXPECT_EQ(file.a, 0.0001);
    EXPECT_EQ(file.d, 0.00002);
    EXPECT_EQ(file.b, -0.00003);
    EXPECT_EQ(file.e, -0.0001);
    EXPECT_EQ(file.c, 8.40005);
    EXPECT_EQ(file.f, 47.49995);
}

TEST(WorldFileTest, RefusalsNameTheLine) {
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "line 1: missing; a world file holds six numbers"},
        {"1\n0\n0\n-1\n8.4\n", "line 6: missing; a world file holds six numbers"},
        {"1\n0\n0\n-1\n8,4\n47\n", "line 5: \"8,4\" is no number"},
        {"1\n0\n0\nnan\n8.4\n47\n", "line 4: \"nan\" is no number"},
        {"1\n0\n0\n-1\n8.4\n47\n7\n", "line 7: more than six numbers; this is no world file"},
        {"0\n0\n0\n-1\n8.4\n47\n",
         "the pixel size and rotation terms (lines 1 to 4) place no "
         "picture"},
        {"1\n2\n1\n2\n8.4\n47\n",
         "the pixel size and rotation terms (lines 1 to 4) place no "
         "picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reason(c.text), c.reason);
    }
}

TEST(WorldFileTest, PixelCentresPlaceTheCorners) {
    const WorldFile file = WorldFile::read("0.001\n0\n0\n-0.001\n8.4005\n47.4995\n");
    const ImagePlacement p = file.placement();
    // The top-left corner of the picture is half a pixel before the first pixel's centre.
    EXPECT_NEAR(p.c, 8.4, 1e-12);
    EXPECT_NEAR(p.f, 47.5, 1e-12);
    EXPECT_NEAR(p.a * 100 + p.c, 8.5, 1e-12);
    EXPECT_NEAR(p.e * 100 + p.f, 47.4, 1e-12);
}

TEST(WorldFileTest, LookedForBesideThePicture) {
    const auto names = [](const char* image) {
        std::vector<std::string> found;
        for (const auto& path : WorldFile::besideImage(image)) {
            found.push_back(path.generic_string());
        }
        return found;
    };
    EXPECT_EQ(names("site/apron.png"),
              (std::vector<std::string>{"site/apron.pgw", "site/apron.wld"}));
    EXPECT_EQ(names("a.jpeg"), (std::vector<std::string>{"a.jgw", "a.wld"}));
    EXPECT_EQ(names("a.tiff"), (std::vector<std::string>{"a.tfw", "a.wld"}));
    EXPECT_EQ(names("A.JPG"), (std::vector<std::string>{"A.JGW", "A.wld"}));
    EXPECT_EQ(names("a"), (std::vector<std::string>{"a.wld"}));
}

}  // namespace
}  // namespace tl
