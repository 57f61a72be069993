#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tl {

// The areas that a GeoJSON or KML file holds, as its reader found them, before the import's checks.
class ForeignFile {
public:
    struct Position {
        double lat = 0;
        double lon = 0;
    };

    // A feature's fields that hold a text or a number, as text.
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // One area: a polygon's outer ring or a closed line of a feature.
    struct Area {
        std::string kind;        // how messages call its feature: "feature", "placemark"
        std::size_t number = 0;  // its feature's number in the file, from 1
        std::size_t part = 0;    // from 1 when the feature gives several areas, else 0
        std::string name;        // the feature's own name; empty when it has none
        std::shared_ptr<const Fields> fields;  // the feature's fields
        std::optional<double> elevation;  // from the properties, else the ring's absolute altitude
        std::vector<Position> positions;  // in file order, the closing repeat of the first dropped
    };

    // One geometry of a feature, as its reader took it from the file.
    struct Part {
        enum class Shape { Ring, Line, Point };
        Shape shape = Shape::Ring;
        std::vector<Position> positions;
        std::optional<double> altitude;  // the one altitude of a ring held at absolute altitudes
    };

    // The first of the fields name, Name, NAME and title that is not empty; else an empty text.
    static std::string nameIn(const Fields& fields);

    // Adds the areas of a feature's rings and closed lines, in order; a point, an open line or a
    // ring of fewer than three positions is refused with its reason, and so is a feature without
    // parts. `kind` and `number` name the feature in messages ("feature", 3); the holes left out
    // of its polygons are a warning.
    void addFeature(std::string_view kind, std::size_t number, const std::string& name,
                    Fields fields, std::optional<double> elevation, std::vector<Part> parts,
                    std::size_t holes);
    void refuse(std::string_view kind, std::size_t number, std::string_view name,
                std::string_view why);

    // The names of the fields that the areas without a name of their own hold, in order.
    std::vector<std::string> fieldsOfUnnamed() const;

    // The area's name: its own, else the text of its field `nameField`, else "<source>-<number>";
    // "-<part>" follows for the areas of a feature that gives several.
    std::string nameOf(const Area& area, std::string_view nameField) const;

    // How messages name a feature: feature 3 "Apron", or feature 3 when it has no name.
    static std::string label(std::string_view kind, std::size_t number, std::string_view name);

    std::string source;  // the file's name without its extension, in UTF-8
    std::vector<Area> areas;
    std::vector<std::string> refusals;  // features and parts that give no area, one line each
    std::vector<std::string> warnings;  // what was passed over, such as holes
};

}  // namespace tl
