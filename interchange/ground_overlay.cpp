#include "interchange/ground_overlay.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "common/shown_text.h"
#include "interchange/interchange_error.h"
#include "interchange/kml_tree.h"
#include "interchange/plain_number.h"

namespace tl {

namespace {

using Tree = KmlTree::Tree;
constexpr auto localName = &KmlTree::localName;
constexpr auto child = &KmlTree::child;

// The first GroundOverlay in document order under the node, through Documents and Folders.
const Tree* findOverlay(const Tree& node) {
    for (const auto& [key, sub] : node) {
        const std::string_view name = localName(key);
        if (name == "GroundOverlay") {
            return &sub;
        }
        if (name == "Document" || name == "Folder") {
            if (const Tree* found = findOverlay(sub)) {
                return found;
            }
        }
    }
    return nullptr;
}

double bound(const Tree& box, std::string_view name, std::optional<double> absent, double limit) {
    const Tree* element = child(box, name);
    if (element == nullptr) {
        if (absent) {
            return *absent;
        }
        throw InterchangeError("the LatLonBox has no <" + std::string(name) + ">");
    }
    const std::optional<double> value = plainNumber(element->data());
    if (!value || !std::isfinite(*value) || std::abs(*value) > limit) {
        throw InterchangeError("the LatLonBox's <" + std::string(name) + "> holds \"" +
                               shownText(element->data().substr(0, 40)) + "\", not degrees from -" +
                               std::to_string(int(limit)) + " to " + std::to_string(int(limit)));
    }
    return *value;
}

}  // namespace

GroundOverlay GroundOverlay::read(std::string_view text) {
    const KmlTree tree(text);
    const Tree* overlay = findOverlay(tree.root());
    if (overlay == nullptr) {
        throw InterchangeError("the file holds no <GroundOverlay>");
    }
    const Tree* icon = child(*overlay, "Icon");
    const Tree* href = icon == nullptr ? nullptr : child(*icon, "href");
    GroundOverlay result;
    if (href != nullptr) {
        result.href = href->data();
        const auto first = result.href.find_first_not_of(" \t\r\n");
        result.href =
            first == std::string::npos
                ? std::string()
                : result.href.substr(first, result.href.find_last_not_of(" \t\r\n") - first + 1);
    }
    if (result.href.empty()) {
        throw InterchangeError("the GroundOverlay names no picture in <Icon><href>");
    }
    const Tree* box = child(*overlay, "LatLonBox");
    if (box == nullptr) {
        throw InterchangeError(child(*overlay, "LatLonQuad") != nullptr
                                   ? "the GroundOverlay is placed by a LatLonQuad, which is not "
                                     "supported: save it with a LatLonBox"
                                   : "the GroundOverlay has no <LatLonBox>");
    }
    result.north = bound(*box, "north", std::nullopt, 90);
    result.south = bound(*box, "south", std::nullopt, 90);
    result.east = bound(*box, "east", std::nullopt, 180);
    result.west = bound(*box, "west", std::nullopt, 180);
    result.rotation = bound(*box, "rotation", 0.0, 180);
    if (result.north <= result.south) {
        throw InterchangeError("the LatLonBox's north is not north of its south");
    }
    if (result.east == result.west) {
        throw InterchangeError("the LatLonBox's east and west are the same");
    }
    return result;
}

ImagePlacement GroundOverlay::placement(ImageSize size) const {
    const double eastOf = east < west ? east + 360 : east;
    const double across = (eastOf - west) / size.width;
    const double down = (south - north) / size.height;
    const double centreX = (west + eastOf) / 2;
    const double centreY = (north + south) / 2;
    const double turn = rotation * std::numbers::pi / 180;
    const double cosine = std::cos(turn);
    const double sine = std::sin(turn);
    // The unturned picture: x = west + across u, y = north + down v; then turned about the centre.
    const double x0 = west - centreX;
    const double y0 = north - centreY;
    return {cosine * across, -sine * down,  centreX + cosine * x0 - sine * y0,
            sine * across,   cosine * down, centreY + sine * x0 + cosine * y0};
}

}  // namespace tl
