#include "editing/area_model.h"

#include <gtest/gtest.h>

#include <string>

namespace tl {
namespace {

TEST(AreaModel, TheAreasAndTheTailGiveTheFileBackByteForByte) {
    const std::string texts[] = {
        "",
        "\r\n\r\n",
        "\r\n#A\r\n12\r\n47.1 8.2\r\n",
        "#A\n12\n\n47.1  8.2\n47.2 8.3",  // bare LF, two blanks, no last line end
        "\r\n#A\r\n\r\n#B\r\n15\r\n47 8\r\n\r\n\r\n",
        "\r\n#A\r\n12\r\n47 8\r\nnote\r\n",          // refused: an elevation line replaced
        "300\r\n#A\r\n47 8\r\n",                     // refused: before the first area
        "\r\n#A\r\n12\r\n47 8 west\r\n#B\r\n1\r\n",  // refused: the load stops
    };
    const NumberText numbers;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AreaModel::parse(text, numbers).text(numbers), text);
    }
}

TEST(AreaModel, ElevationsOwnAndCarried) {
    const NumberText numbers;
    const AreaModel model =
        AreaModel::parse("#A\r\n#B\r\n12\r\n#C\r\n\r\n#D\r\n47 8\r\n13\r\n#E\r\n", numbers);
    ASSERT_EQ(model.areas.size(), 5u);
    EXPECT_FALSE(model.effectiveElevation(0));
    EXPECT_EQ(model.areas[1].elevation, "12");
    EXPECT_FALSE(model.areas[2].elevation);
    EXPECT_EQ(model.effectiveElevation(2), "12");
    EXPECT_EQ(model.effectiveElevation(3), "13");
    EXPECT_EQ(model.effectiveElevation(4), "13");
    EXPECT_TRUE(model.refusal().empty());
}

}  // namespace
}  // namespace tl
