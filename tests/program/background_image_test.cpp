#include "program/background_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/ground_overlay.h"
#include "tests/support/fake_background_layer.h"
#include "tests/support/fake_file_chooser.h"
#include "tests/support/fake_window.h"
#include "tests/support/temp_folder.h"

namespace tl {
namespace {

class CountingDrawing : public MapDrawing {
public:
    void redrawMap() override { ++redraws; }
    void LinkVertices(int, int, Colour, Colour, int) override {}
    int redraws = 0;
};

const std::string overlay =
    "<kml><Document><GroundOverlay><Icon><href>images/apron.png</href></Icon><LatLonBox>"
    "<north>47.5</north><south>47.4</south><east>8.6</east><west>8.4</west></LatLonBox>"
    "</GroundOverlay></Document></kml>";

struct BackgroundRig {
    BackgroundRig() {
        std::filesystem::create_directory(folder.file("images"));
        folder.write("images/apron.png", "picture");
        folder.write("site.kml", overlay);
        folder.write("ortho.jpg", "picture");
        folder.write("ortho.jgw", "0.001\n0\n0\n-0.001\n8.4005\n47.4995\n");
        background.attachLayer(layer);
    }

    test::TempFolder folder;
    test::FakeWindow window;
    ErrorReporter errors{window};
    ProgramFolder programFolder{folder.path()};
    NumberText numbers;
    ProgramState state;
    test::FakeFileChooser chooser;
    CountingDrawing drawing;
    test::FakeBackgroundLayer layer;
    BackgroundImage background{{window, errors, programFolder, numbers, state}, chooser, drawing};
};

TEST(BackgroundImageTest, AnOverlayInTheFolderIsShownAndRememberedByItsRelativeName) {
    BackgroundRig rig;
    rig.chooser.answer = rig.folder.file("site.kml");
    rig.background.mnuBackgroundImage_Click();

    ASSERT_EQ(rig.chooser.questions.size(), 1u);
    EXPECT_EQ(rig.chooser.questions[0].title, "Background Image");
    ASSERT_EQ(rig.layer.loaded.size(), 1u);
    EXPECT_EQ(rig.layer.loaded[0], rig.folder.file("images/apron.png"));
    ASSERT_TRUE(rig.layer.placement);
    EXPECT_NEAR(rig.layer.placement->a, 0.001, 1e-15);
    EXPECT_NEAR(rig.layer.placement->e, -0.001, 1e-15);
    EXPECT_NEAR(rig.layer.placement->c, 8.4, 1e-12);
    EXPECT_EQ(rig.layer.opacity, 100);
    EXPECT_EQ(rig.state.background.file, "site.kml");
    EXPECT_EQ(rig.folder.read("background.ini"), "file=site.kml\r\nopacity=100\r\n");
    EXPECT_EQ(rig.drawing.redraws, 1);
    EXPECT_TRUE(rig.window.messages.empty());

    // The opacity entries show it again at once and are kept with it.
    rig.background.mnuBackgroundOpacity_Click(1);
    EXPECT_EQ(rig.layer.opacity, 50);
    EXPECT_EQ(rig.layer.shows, 2);
    EXPECT_TRUE(rig.window.isChecked("mnuBackgroundOpacity(1)"));
    EXPECT_FALSE(rig.window.isChecked("mnuBackgroundOpacity(3)"));
    EXPECT_EQ(rig.folder.read("background.ini"), "file=site.kml\r\nopacity=50\r\n");

    rig.background.mnuNoBackground_Click();
    EXPECT_FALSE(rig.layer.placement);
    EXPECT_EQ(rig.state.background.file, "");
    EXPECT_EQ(rig.folder.read("background.ini"), "file=\r\nopacity=50\r\n");
    EXPECT_FALSE(rig.folder.exists("flatten.ini"));
}

TEST(BackgroundImageTest, APictureWithAWorldFileOutsideTheFolderIsKeptByItsFullPath) {
    BackgroundRig rig;
    test::TempFolder elsewhere;
    elsewhere.write("ortho.jpg", "picture");
    elsewhere.write("ortho.wld", "0.001\n0\n0\n-0.001\n8.4005\n47.4995\n");
    rig.chooser.answer = elsewhere.file("ortho.jpg");
    rig.background.mnuBackgroundImage_Click();
    ASSERT_TRUE(rig.layer.placement);
    EXPECT_NEAR(rig.layer.placement->f, 47.5, 1e-12);
    EXPECT_EQ(rig.state.background.file, elsewhere.file("ortho.jpg").string());
    EXPECT_TRUE(rig.window.messages.empty());

    rig.chooser.answer.reset();  // cancelled: nothing changes
    rig.background.mnuBackgroundImage_Click();
    EXPECT_TRUE(rig.layer.placement);
}

TEST(BackgroundImageTest, AFileThatCannotBeShownIsNamedAndTheMapGoesOnWithout) {
    const struct {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"gone.kml", "", "gone.kml: cannot be read"},
        {"broken.kml", "<kml><Document>", "broken.kml: line 1: "},
        {"nopicture.kml",
         "<kml><GroundOverlay><Icon><href>missing.png</href></Icon><LatLonBox><north>1</north>"
         "<south>0</south><east>1</east><west>0</west></LatLonBox></GroundOverlay></kml>",
         "missing.png"},
        {"plain.png", "picture", "plain.png: has no world file beside it (plain.pgw or plain.wld)"},
        {"bad.png", "picture", "bad.pgw: line 3: \"x\" is no number"},
        {"huge.kml", std::string(GroundOverlay::maxBytes + 1, ' '), "huge.kml: is larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        BackgroundRig rig;
        rig.chooser.answer = rig.folder.file("site.kml");
        rig.background.mnuBackgroundImage_Click();
        const std::string before = rig.folder.read("background.ini");
        if (!c.bytes.empty()) {
            rig.folder.write(c.file, c.bytes);
        }
        rig.folder.write("bad.pgw", "1\n0\nx\n-1\n0\n0\n");
        rig.chooser.answer = rig.folder.file(c.file);
        rig.background.mnuBackgroundImage_Click();

        ASSERT_EQ(rig.window.messages.size(), 1u);
        const std::string& message = rig.window.messages[0];
        EXPECT_TRUE(message.starts_with(std::string("The background image ") + c.file +
                                        " cannot be shown:\r\n"))
            << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_FALSE(rig.layer.placement);
        EXPECT_EQ(rig.state.background.file, "");
        // What was remembered stays until a choice succeeds.
        EXPECT_EQ(rig.folder.read("background.ini"), before);
    }
}

TEST(BackgroundImageTest, AtStartTheFoldersChoiceComesBeforeFlattenIni) {
    {
        BackgroundRig rig;  // flatten.ini's background= alone
        rig.state.background.atStart = "ortho.jpg";
        rig.background.showAtStart();
        EXPECT_EQ(rig.layer.loaded.back(), rig.folder.file("ortho.jpg"));
        EXPECT_EQ(rig.layer.opacity, 100);
        EXPECT_TRUE(rig.window.isChecked("mnuBackgroundOpacity(3)"));
    }
    {
        BackgroundRig rig;  // the remembered choice wins, with its opacity
        rig.folder.write("background.ini", "file=site.kml\r\nopacity=25\r\n");
        rig.state.background.atStart = "ortho.jpg";
        rig.background.showAtStart();
        ASSERT_EQ(rig.layer.loaded.size(), 1u);
        EXPECT_EQ(rig.layer.loaded[0], rig.folder.file("images/apron.png"));
        EXPECT_EQ(rig.layer.opacity, 25);
        EXPECT_TRUE(rig.window.isChecked("mnuBackgroundOpacity(0)"));
    }
    {
        BackgroundRig rig;  // "No Background" remembered: nothing, and an odd opacity ignored
        rig.folder.write("background.ini", "file=\r\nopacity=33\r\n");
        rig.state.background.atStart = "ortho.jpg";
        rig.background.showAtStart();
        EXPECT_TRUE(rig.layer.loaded.empty());
        EXPECT_EQ(rig.state.background.opacity, 100);
    }
    {
        BackgroundRig rig;  // no layer attached: the entries do nothing
        BackgroundImage alone{{rig.window, rig.errors, rig.programFolder, rig.numbers, rig.state},
                              rig.chooser,
                              rig.drawing};
        rig.chooser.answer = rig.folder.file("site.kml");
        alone.mnuBackgroundImage_Click();
        alone.mnuBackgroundOpacity_Click(0);
        EXPECT_TRUE(rig.chooser.questions.empty());
        EXPECT_FALSE(rig.folder.exists("background.ini"));
    }
}

}  // namespace
}  // namespace tl
