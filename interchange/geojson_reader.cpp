#include "interchange/geojson_reader.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "interchange/geojson_document.h"
#include "interchange/interchange_error.h"
#include "interchange/plain_number.h"

namespace tl {

namespace {

using Json = nlohmann::json;

constexpr std::string_view featureKind = "feature";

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

using Tokens = GeoJsonDocument::Tokens;
using Kind = GeoJsonDocument::Token::Kind;

// Walks the tokens of one "coordinates" member, list by list.
class Cursor {
public:
    explicit Cursor(const Tokens& tokens) : tokens_(tokens) {}

    bool opens() const { return is(Kind::Open); }

    // Steps into a list; false when the next value is no list.
    bool enter() { return take(Kind::Open); }

    // Steps out of the list entered last when it ends here.
    bool leave() { return take(Kind::Close); }

    std::optional<double> number() {
        if (!is(Kind::Number)) {
            return std::nullopt;
        }
        return tokens_[next_++].number;
    }

    // Steps over the next value, a whole list with all it holds.
    void skip() {
        std::size_t open = 0;
        do {
            const Kind kind = tokens_[next_++].kind;
            open += kind == Kind::Open ? 1 : 0;
            open -= kind == Kind::Close ? 1 : 0;
        } while (open > 0);
    }

private:
    bool is(Kind kind) const { return next_ < tokens_.size() && tokens_[next_].kind == kind; }

    bool take(Kind kind) {
        if (!is(kind)) {
            return false;
        }
        ++next_;
        return true;
    }

    const Tokens& tokens_;
    std::size_t next_ = 0;
};

ForeignFile::Position position(Cursor& at) {
    std::optional<double> lon;
    std::optional<double> lat;
    if (at.enter()) {
        lon = at.number();
        lat = lon ? at.number() : std::nullopt;
    }
    if (!lat) {
        throw FeatureProblem("a position is not [longitude, latitude]");
    }
    while (!at.leave()) {
        at.skip();  // an altitude, or what else follows
    }
    return {*lat, *lon};
}

std::vector<ForeignFile::Position> positions(Cursor& at) {
    if (!at.enter()) {
        throw FeatureProblem("the coordinates are not a list of positions");
    }
    std::vector<ForeignFile::Position> result;
    while (!at.leave()) {
        result.push_back(position(at));
    }
    return result;
}

// The outer ring of a polygon; the rings after it are holes.
ForeignFile::Part outerRing(Cursor& at, std::size_t& holes) {
    if (!at.enter() || at.leave()) {
        throw FeatureProblem("a polygon has no ring");
    }
    ForeignFile::Part ring{ForeignFile::Part::Shape::Ring, positions(at), std::nullopt};
    while (!at.leave()) {
        at.skip();
        ++holes;
    }
    return ring;
}

// Adds the parts of one geometry, those of a GeometryCollection's members in order.
void addParts(const Json& geometry, const GeoJsonDocument& document,
              std::vector<ForeignFile::Part>& result, std::size_t& holes) {
    using Shape = ForeignFile::Part::Shape;
    if (geometry.is_null()) {
        return;
    }
    const std::string type = textOf(geometry, "type");
    if (type == "GeometryCollection") {
        const auto members = geometry.find("geometries");
        if (members == geometry.end() || !members->is_array()) {
            throw FeatureProblem("the GeometryCollection holds no list of geometries");
        }
        for (const Json& member : *members) {
            addParts(member, document, result, holes);
        }
        return;
    }
    if (type != "Point" && type != "MultiPoint" && type != "LineString" &&
        type != "MultiLineString" && type != "Polygon" && type != "MultiPolygon") {
        throw FeatureProblem("the geometry \"" + type + "\" is not a polygon, line or point");
    }
    const auto found = geometry.find("coordinates");
    const Tokens* tokens = found != geometry.end() && found->is_number_unsigned()
                               ? &document.coordinates[found->get<std::size_t>()]
                               : nullptr;
    if (tokens == nullptr || !Cursor(*tokens).opens()) {
        throw FeatureProblem("the geometry " + type + " has no coordinates");
    }
    Cursor at(*tokens);
    if (type == "Point") {
        result.push_back({Shape::Point, {position(at)}, std::nullopt});
    } else if (type == "LineString") {
        result.push_back({Shape::Line, positions(at), std::nullopt});
    } else if (type == "Polygon") {
        result.push_back(outerRing(at, holes));
    } else {
        at.enter();
        while (!at.leave()) {
            if (type == "MultiPoint") {
                result.push_back({Shape::Point, {position(at)}, std::nullopt});
            } else if (type == "MultiLineString") {
                result.push_back({Shape::Line, positions(at), std::nullopt});
            } else {
                result.push_back(outerRing(at, holes));
            }
        }
    }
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

// The properties that hold a text or a number, as text.
ForeignFile::Fields fieldsOf(const Json& properties) {
    ForeignFile::Fields fields;
    if (!properties.is_object()) {
        return fields;
    }
    for (const auto& [key, value] : properties.items()) {
        if (value.is_string()) {
            fields.emplace_back(key, value.get<std::string>());
        } else if (value.is_number()) {
            fields.emplace_back(key, value.dump());
        }
    }
    return fields;
}

void readFeature(const Json& feature, const GeoJsonDocument& document, std::size_t number,
                 ForeignFile& file) {
    static const Json none;
    std::string name;
    try {
        if (textOf(feature, "type") != "Feature") {
            throw FeatureProblem("it is not a Feature");
        }
        const auto properties = feature.find("properties");
        const Json& values = properties != feature.end() ? *properties : none;
        ForeignFile::Fields fields = fieldsOf(values);
        name = ForeignFile::nameIn(fields);
        const std::optional<double> height = elevation(values);
        const auto geometry = feature.find("geometry");
        std::size_t holes = 0;
        std::vector<ForeignFile::Part> list;
        addParts(geometry != feature.end() ? *geometry : none, document, list, holes);
        file.addFeature(featureKind, number, name, std::move(fields), height, std::move(list),
                        holes);
    } catch (const FeatureProblem& problem) {
        file.refuse(featureKind, number, name, problem.what());
    }
}

}  // namespace

ForeignFile GeoJsonReader::read(std::string_view text) {
    const GeoJsonDocument document = GeoJsonDocument::parse(text);
    const Json& root = document.root;
    ForeignFile file;
    const std::string type = textOf(root, "type");
    if (type == "FeatureCollection") {
        const auto features = root.find("features");
        if (features == root.end() || !features->is_array()) {
            throw InterchangeError("the FeatureCollection holds no list of features");
        }
        std::size_t number = 0;
        for (const Json& feature : *features) {
            readFeature(feature, document, ++number, file);
        }
    } else if (type == "Feature") {
        readFeature(root, document, 1, file);
    } else {
        throw InterchangeError("the text is neither a GeoJSON FeatureCollection nor a Feature");
    }
    return file;
}

}  // namespace tl
