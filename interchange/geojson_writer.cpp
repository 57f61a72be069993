#include "interchange/geojson_writer.h"

#include <nlohmann/json.hpp>

#include "interchange/exported_area.h"

namespace tl {

namespace {

using Json = nlohmann::ordered_json;

Json position(const AreaRecord::Vertex& vertex) {
    return Json::array({vertex.lon, vertex.lat});
}

Json geometry(const std::vector<AreaRecord::Vertex>& vertices) {
    if (vertices.empty()) {
        return nullptr;
    }
    if (vertices.size() == 1) {
        return {{"type", "Point"}, {"coordinates", position(vertices.front())}};
    }
    Json line = Json::array();
    for (const AreaRecord::Vertex& vertex : vertices) {
        line.push_back(position(vertex));
    }
    if (vertices.size() == 2) {
        return {{"type", "LineString"}, {"coordinates", std::move(line)}};
    }
    line.push_back(position(vertices.front()));
    return {{"type", "Polygon"}, {"coordinates", Json::array({std::move(line)})}};
}

}  // namespace

std::string GeoJsonWriter::write(const std::vector<AreaRecord>& areas, const NumberText& numbers) {
    // The collection with one feature to a line, so that the file reads and compares by area.
    std::string text = "{\"type\": \"FeatureCollection\", \"features\": [";
    const char* separator = "\n";
    for (const AreaRecord& record : areas) {
        const ExportedArea area = ExportedArea::of(record, numbers);
        Json properties = {{"name", area.name}};
        properties["elevation_m"] = area.elevation ? Json(*area.elevation) : Json();
        const Json feature = {{"type", "Feature"},
                              {"properties", std::move(properties)},
                              {"geometry", geometry(*area.vertices)}};
        text += separator;
        text += feature.dump();
        separator = ",\n";
    }
    text += "\n]}\n";
    return text;
}

}  // namespace tl
