#include "interchange/kml_writer.h"

#include <array>
#include <charconv>
#include <string_view>

#include "common/shown_text.h"
#include "interchange/exported_area.h"

namespace tl {

namespace {

constexpr std::string_view styleId = "flatten";

// The shortest text that reads back as the same double.
void appendNumber(std::string& text, double value) {
    std::array<char, 32> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), result.ptr);
}

// The document's text, one element to a line, each level one space further in. The text is
// written as it goes: the coordinates of a full area file are megabytes, which a tree of
// elements would copy and escape a character at a time.
class KmlText {
public:
    void line(std::string_view text) {
        text_.append(open_, ' ');
        text_ += text;
        text_ += '\n';
    }

    void open(std::string_view element, std::string_view attributes = {}) {
        text_.append(open_, ' ');
        text_ += '<';
        text_ += element;
        text_ += attributes;
        text_ += ">\n";
        ++open_;
    }

    void close(std::string_view element) {
        --open_;
        text_.append(open_, ' ');
        text_ += "</";
        text_ += element;
        text_ += ">\n";
    }

    // <element>value</element>, the value's markup characters written as entities.
    void element(std::string_view element, std::string_view value) {
        text_.append(open_, ' ');
        text_ += '<';
        text_ += element;
        text_ += '>';
        for (const char c : value) {
            switch (c) {
                case '&':
                    text_ += "&amp;";
                    break;
                case '<':
                    text_ += "&lt;";
                    break;
                case '>':
                    text_ += "&gt;";
                    break;
                case '"':
                    text_ += "&quot;";
                    break;
                case '\'':
                    text_ += "&apos;";
                    break;
                default:
                    text_ += c;
            }
        }
        text_ += "</";
        text_ += element;
        text_ += ">\n";
    }

    // The vertices as lon,lat[,elevation] tuples, one to a line at the start of the line; a ring
    // repeats the first at the end.
    void coordinates(const std::vector<AreaRecord::Vertex>& vertices,
                     std::optional<double> elevation, bool ring) {
        text_.append(open_, ' ');
        text_ += "<coordinates>\n";
        const std::size_t count = vertices.size() + (ring ? 1 : 0);
        for (std::size_t i = 0; i < count; ++i) {
            const AreaRecord::Vertex& vertex = vertices[i % vertices.size()];
            appendNumber(text_, vertex.lon);
            text_ += ',';
            appendNumber(text_, vertex.lat);
            if (elevation) {
                text_ += ',';
                appendNumber(text_, *elevation);
            }
            text_ += '\n';
        }
        text_ += "</coordinates>\n";
    }

    std::string take() { return std::move(text_); }

private:
    std::string text_;
    std::size_t open_ = 0;
};

void geometry(KmlText& kml, const std::vector<AreaRecord::Vertex>& vertices,
              std::optional<double> elevation) {
    const bool ring = vertices.size() >= 3;
    const std::string_view kind = ring ? "Polygon" : vertices.size() == 2 ? "LineString" : "Point";
    kml.open(kind);
    kml.element("altitudeMode", elevation ? "absolute" : "clampToGround");
    if (ring) {
        kml.open("outerBoundaryIs");
        kml.open("LinearRing");
        kml.coordinates(vertices, elevation, ring);
        kml.close("LinearRing");
        kml.close("outerBoundaryIs");
    } else {
        kml.coordinates(vertices, elevation, ring);
    }
    kml.close(kind);
}

void placemark(KmlText& kml, const ExportedArea& area) {
    kml.open("Placemark");
    kml.element("name", shownText(area.name));  // XML holds no control characters
    kml.element("styleUrl", std::string("#") + std::string(styleId));
    if (area.elevation) {
        kml.open("ExtendedData");
        kml.open("Data", " name=\"elevation_m\"");
        std::string value;
        appendNumber(value, *area.elevation);
        kml.element("value", value);
        kml.close("Data");
        kml.close("ExtendedData");
    }
    if (!area.vertices->empty()) {
        geometry(kml, *area.vertices, area.elevation);
    }
    kml.close("Placemark");
}

// The outline in the map's drawing colour (192, 0, 0), not filled.
void style(KmlText& kml) {
    kml.open("Style", std::string(" id=\"") + std::string(styleId) + "\"");
    kml.open("LineStyle");
    kml.element("color", "ff0000c0");
    kml.element("width", "2");
    kml.close("LineStyle");
    kml.open("PolyStyle");
    kml.element("fill", "0");
    kml.close("PolyStyle");
    kml.close("Style");
}

}  // namespace

std::string KmlWriter::write(const std::vector<AreaRecord>& areas, const NumberText& numbers) {
    KmlText kml;
    kml.line(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    kml.open("kml", R"( xmlns="http://www.opengis.net/kml/2.2")");
    kml.open("Document");
    kml.element("name", "flatten.txt");
    style(kml);
    for (const AreaRecord& record : areas) {
        placemark(kml, ExportedArea::of(record, numbers));
    }
    kml.close("Document");
    kml.close("kml");
    return kml.take();
}

}  // namespace tl
