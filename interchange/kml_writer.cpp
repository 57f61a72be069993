#include "interchange/kml_writer.h"

#include <array>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <charconv>
#include <sstream>

#include "common/shown_text.h"
#include "interchange/exported_area.h"

namespace tl {

namespace {

using Tree = boost::property_tree::ptree;

constexpr const char* styleId = "flatten";

void appendNumber(std::string& text, double value) {
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), result.ptr);
}

// The vertices as lon,lat[,elevation] tuples, one to a line; a ring repeats the first at the end.
std::string coordinates(const std::vector<AreaRecord::Vertex>& vertices,
                        std::optional<double> elevation, bool ring) {
    std::string text;
    for (std::size_t i = 0; i <= vertices.size(); ++i) {
        if (i == vertices.size() && !ring) {
            break;
        }
        const AreaRecord::Vertex& vertex = vertices[i % vertices.size()];
        text += '\n';
        appendNumber(text, vertex.lon);
        text += ',';
        appendNumber(text, vertex.lat);
        if (elevation) {
            text += ',';
            appendNumber(text, *elevation);
        }
    }
    return text + '\n';
}

Tree geometry(const std::vector<AreaRecord::Vertex>& vertices, std::optional<double> elevation) {
    Tree shape;
    shape.put("altitudeMode", elevation ? "absolute" : "clampToGround");
    const bool ring = vertices.size() >= 3;
    if (ring) {
        shape.put("outerBoundaryIs.LinearRing.coordinates", coordinates(vertices, elevation, ring));
    } else {
        shape.put("coordinates", coordinates(vertices, elevation, ring));
    }
    return shape;
}

Tree placemark(const ExportedArea& area) {
    Tree mark;
    mark.put("name", shownText(area.name));  // XML holds no control characters
    mark.put("styleUrl", std::string("#") + styleId);
    if (area.elevation) {
        std::string value;
        appendNumber(value, *area.elevation);
        Tree data;
        data.put("<xmlattr>.name", "elevation_m");
        data.put("value", value);
        mark.add_child("ExtendedData.Data", data);
    }
    const auto& vertices = *area.vertices;
    if (!vertices.empty()) {
        const char* kind = vertices.size() >= 3   ? "Polygon"
                           : vertices.size() == 2 ? "LineString"
                                                  : "Point";
        mark.add_child(kind, geometry(vertices, area.elevation));
    }
    return mark;
}

// The outline in the map's drawing colour (192, 0, 0), not filled.
Tree style() {
    Tree entry;
    entry.put("<xmlattr>.id", styleId);
    entry.put("LineStyle.color", "ff0000c0");
    entry.put("LineStyle.width", "2");
    entry.put("PolyStyle.fill", "0");
    return entry;
}

}  // namespace

std::string KmlWriter::write(const std::vector<AreaRecord>& areas, const NumberText& numbers) {
    Tree document;
    document.put("name", "flatten.txt");
    document.add_child("Style", style());
    for (const AreaRecord& record : areas) {
        document.add_child("Placemark", placemark(ExportedArea::of(record, numbers)));
    }
    Tree kml;
    kml.put("<xmlattr>.xmlns", "http://www.opengis.net/kml/2.2");
    kml.add_child("Document", document);
    Tree root;
    root.add_child("kml", kml);
    std::ostringstream out;
    boost::property_tree::write_xml(
        out, root, boost::property_tree::xml_writer_make_settings<std::string>(' ', 1, "UTF-8"));
    return out.str();
}

}  // namespace tl
