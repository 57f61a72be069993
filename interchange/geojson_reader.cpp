#include "interchange/geojson_reader.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "interchange/interchange_error.h"
#include "interchange/plain_number.h"

namespace tl {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kind = "feature";

// Why one feature gives no area.
class FeatureProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A member of an object that is a text; empty when it is missing or something else.
std::string textOf(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

ForeignFile::Position position(const Json& value) {
    if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) {
        throw FeatureProblem("a position is not [longitude, latitude]");
    }
    return {value[1].get<double>(), value[0].get<double>()};
}

std::vector<ForeignFile::Position> positions(const Json& list) {
    if (!list.is_array()) {
        throw FeatureProblem("the coordinates are not a list of positions");
    }
    std::vector<ForeignFile::Position> result;
    result.reserve(list.size());
    for (const Json& item : list) {
        result.push_back(position(item));
    }
    return result;
}

// The outer ring of a polygon; the rings after it are holes.
ForeignFile::Part outerRing(const Json& rings, std::size_t& holes) {
    if (!rings.is_array() || rings.empty()) {
        throw FeatureProblem("a polygon has no ring");
    }
    holes += rings.size() - 1;
    return {positions(rings[0]), std::nullopt};
}

std::vector<ForeignFile::Part> parts(const Json& geometry, std::size_t& holes) {
    if (geometry.is_null()) {
        return {ForeignFile::Part{}};
    }
    const std::string type = textOf(geometry, "type");
    if (type != "Point" && type != "LineString" && type != "MultiLineString" && type != "Polygon" &&
        type != "MultiPolygon") {
        throw FeatureProblem("the geometry \"" + type + "\" is not a polygon, line or point");
    }
    const auto found = geometry.find("coordinates");
    if (found == geometry.end() || !found->is_array()) {
        throw FeatureProblem("the geometry " + type + " has no coordinates");
    }
    const Json& coordinates = *found;
    std::vector<ForeignFile::Part> result;
    if (type == "Point") {
        result.push_back({{position(coordinates)}, std::nullopt});
    } else if (type == "LineString") {
        result.push_back({positions(coordinates), std::nullopt});
    } else if (type == "MultiLineString") {
        for (const Json& line : coordinates) {
            result.push_back({positions(line), std::nullopt});
        }
    } else if (type == "Polygon") {
        result.push_back(outerRing(coordinates, holes));
    } else {
        for (const Json& polygon : coordinates) {
            result.push_back(outerRing(polygon, holes));
        }
    }
    return result;
}

std::optional<double> elevation(const Json& properties) {
    for (const char* key : {"elevation_m", "elevation", "ele"}) {
        const auto found = properties.find(key);
        if (found == properties.end() || found->is_null()) {
            continue;
        }
        if (found->is_number()) {
            return found->get<double>();
        }
        if (found->is_string()) {
            if (const auto value = plainNumber(found->get_ref<const std::string&>())) {
                return value;
            }
        }
        throw FeatureProblem(std::string("the property ") + key + " is not a number");
    }
    return std::nullopt;
}

std::string nameOf(const Json& properties) {
    const auto found = properties.find("name");
    if (found != properties.end() && found->is_number()) {
        return found->dump();
    }
    return textOf(properties, "name");
}

void readFeature(const Json& feature, std::size_t number, ForeignFile& file) {
    static const Json none;
    std::string name;
    try {
        if (textOf(feature, "type") != "Feature") {
            throw FeatureProblem("it is not a Feature");
        }
        const auto properties = feature.find("properties");
        const Json& values = properties != feature.end() ? *properties : none;
        name = nameOf(values);
        const std::optional<double> height = elevation(values);
        const auto geometry = feature.find("geometry");
        std::size_t holes = 0;
        std::vector<ForeignFile::Part> list =
            parts(geometry != feature.end() ? *geometry : none, holes);
        file.addFeature(kind, number, name, height, std::move(list), holes);
    } catch (const FeatureProblem& problem) {
        file.refuse(kind, number, name, problem.what());
    }
}

// The parser's message without its "[json.exception...] " tag.
std::string parseMessage(const Json::parse_error& error) {
    const std::string text = error.what();
    const std::size_t tagEnd = text.find("] ");
    return tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
}

}  // namespace

ForeignFile GeoJsonReader::read(std::string_view text) {
    Json root;
    try {
        root = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth >= static_cast<int>(maxDepth)) {
                throw InterchangeError("nested deeper than " + std::to_string(maxDepth) +
                                       " levels");
            }
            return true;
        });
    } catch (const Json::parse_error& error) {
        throw InterchangeError(parseMessage(error));
    }

    ForeignFile file;
    const std::string type = textOf(root, "type");
    if (type == "FeatureCollection") {
        const auto features = root.find("features");
        if (features == root.end() || !features->is_array()) {
            throw InterchangeError("the FeatureCollection holds no list of features");
        }
        std::size_t number = 0;
        for (const Json& feature : *features) {
            readFeature(feature, ++number, file);
        }
    } else if (type == "Feature") {
        readFeature(root, 1, file);
    } else {
        throw InterchangeError("the text is neither a GeoJSON FeatureCollection nor a Feature");
    }
    return file;
}

}  // namespace tl
