#include "interchange/ground_overlay.h"

#include <gtest/gtest.h>

#include <string>

#include "interchange/interchange_error.h"

namespace tl {
namespace {

std::string kml(const std::string& overlay) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Folder><name>Site</name>" +
           overlay + "</Folder></Document></kml>\n";
}

std::string overlay(const std::string& box, const std::string& icon = "<href>apron.png</href>") {
    return "<GroundOverlay><name>Apron</name><Icon>" + icon + "</Icon><LatLonBox>" + box +
           "</LatLonBox></GroundOverlay>";
}

const std::string zurich =
    "<north>47.47</north><south>47.45</south><east>8.56</east><west>8.53</west>";

std::string reason(const std::string& text) {
    try {
        GroundOverlay::read(text);
    } catch (const InterchangeError& error) {
        return error.what();
    }
    return "read";
}

TEST(GroundOverlayTest, ReadsTheFirstOverlayInFoldersWithOrWithoutPrefix) {
    const GroundOverlay plain = GroundOverlay::read(
        kml("<Placemark><name>x</name></Placemark>" +
            overlay(zurich + "<rotation>12.5</rotation>", "<href>\n  images/apron.png </href>") +
            overlay(zurich, "<href>second.png</href>")));
    EXPECT_EQ(plain.href, "images/apron.png");
    EXPECT_EQ(plain.north, 47.47);
    EXPECT_EQ(plain.south, 47.45);
    EXPECT_EQ(plain.east, 8.56);
    EXPECT_EQ(plain.west, 8.53);
    EXPECT_EQ(plain.rotation, 12.5);

    const GroundOverlay prefixed = GroundOverlay::read(
        "\xEF\xBB\xBF<kml:kml xmlns:kml=\"http://www.opengis.net/kml/2.2\"><kml:GroundOverlay>"
        "<kml:Icon><kml:href>a.jpg</kml:href></kml:Icon><kml:LatLonBox><kml:north>1</kml:north>"
        "<kml:south>-1</kml:south><kml:east>-179</kml:east><kml:west>179</kml:west>"
        "</kml:LatLonBox></kml:GroundOverlay></kml:kml>");
    EXPECT_EQ(prefixed.href, "a.jpg");
    EXPECT_EQ(prefixed.rotation, 0);
    EXPECT_EQ(prefixed.east, -179);
}

TEST(GroundOverlayTest, RefusalsNameWhatIsWrong) {
    std::string folders;
    for (int depth = 0; depth < 100; ++depth) {
        folders += "<Folder>";
    }
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"<kml><Document>", "line 1: "},
        {"<gpx></gpx>", "the text holds no <kml> element"},
        {kml("<Placemark/>"), "the file holds no <GroundOverlay>"},
        {kml(overlay(zurich, "")), "the GroundOverlay names no picture in <Icon><href>"},
        {kml("<GroundOverlay><Icon><href>a.png</href></Icon></GroundOverlay>"),
         "the GroundOverlay has no <LatLonBox>"},
        {kml("<GroundOverlay><Icon><href>a.png</href></Icon><gx:LatLonQuad/></GroundOverlay>"),
         "the GroundOverlay is placed by a LatLonQuad, which is not supported: save it with a "
         "LatLonBox"},
        {kml(overlay("<north>47.47</north><south>47.45</south><east>8.56</east>")),
         "the LatLonBox has no <west>"},
        {kml(overlay("<north>91</north><south>47.45</south><east>8.56</east><west>8.5</west>")),
         "the LatLonBox's <north> holds \"91\", not degrees from -90 to 90"},
        {kml(overlay(zurich + "<rotation>north</rotation>")),
         "the LatLonBox's <rotation> holds \"north\", not degrees from -180 to 180"},
        {kml(overlay("<north>47</north><south>47.45</south><east>8.56</east><west>8.5</west>")),
         "the LatLonBox's north is not north of its south"},
        {kml(overlay("<north>48</north><south>47</south><east>8.5</east><west>8.5</west>")),
         "the LatLonBox's east and west are the same"},
        {kml(folders), "elements nested deeper than 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(reason(c.text).starts_with(c.reason)) << reason(c.text);
    }
}

// Where the picture's corners land, for a picture of 200 x 100 pixels.
TEST(GroundOverlayTest, PlacementStretchesOverTheBoxAndTurnsAboutItsCentre) {
    GroundOverlay box;
    box.north = 47.5;
    box.south = 47.4;
    box.east = 8.6;
    box.west = 8.4;
    const auto at = [](const ImagePlacement& p, double u, double v) {
        return std::pair{p.a * u + p.b * v + p.c, p.d * u + p.e * v + p.f};
    };
    const ImagePlacement straight = box.placement({200, 100});
    EXPECT_NEAR(at(straight, 0, 0).first, 8.4, 1e-12);
    EXPECT_NEAR(at(straight, 0, 0).second, 47.5, 1e-12);
    EXPECT_NEAR(at(straight, 200, 100).first, 8.6, 1e-12);
    EXPECT_NEAR(at(straight, 200, 100).second, 47.4, 1e-12);

    // A quarter turn anticlockwise: the top-left corner goes to the bottom-left of the box's
    // turned outline, about the centre 8.5 E 47.45 N.
    box.rotation = 90;
    const ImagePlacement turned = box.placement({200, 100});
    EXPECT_NEAR(at(turned, 0, 0).first, 8.45, 1e-12);
    EXPECT_NEAR(at(turned, 0, 0).second, 47.35, 1e-12);
    EXPECT_NEAR(at(turned, 100, 50).first, 8.5, 1e-12);
    EXPECT_NEAR(at(turned, 100, 50).second, 47.45, 1e-12);
    EXPECT_NEAR(at(turned, 200, 0).first, 8.45, 1e-12);
    EXPECT_NEAR(at(turned, 200, 0).second, 47.55, 1e-12);

    // Across the 180th meridian: east of 179 E is 179 W.
    box = GroundOverlay{};
    box.north = 1;
    box.south = -1;
    box.west = 179;
    box.east = -179;
    const ImagePlacement across = box.placement({400, 400});
    EXPECT_NEAR(at(across, 400, 0).first, 181, 1e-12);
    EXPECT_NEAR(at(across, 200, 200).first, 180, 1e-12);
}

}  // namespace
}  // namespace tl
