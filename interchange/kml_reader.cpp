#include "interchange/kml_reader.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "common/shown_text.h"
#include "interchange/interchange_error.h"
#include "interchange/kml_tree.h"
#include "interchange/plain_number.h"

namespace tl {

namespace {

using Tree = KmlTree::Tree;
constexpr auto localName = &KmlTree::localName;
constexpr auto child = &KmlTree::child;

constexpr std::string_view kind = "placemark";
constexpr std::string_view blanks = " \t\r\n";

// Why one placemark gives no area.
class FeatureProblem : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

bool heldAbsolute(const Tree& geometry) {
    const Tree* mode = child(geometry, "altitudeMode");
    return mode != nullptr && trimmed(mode->data()) == "absolute";
}

using Shape = ForeignFile::Part::Shape;

// One coordinates text: tuples lon,lat[,alt] separated by any white space.
ForeignFile::Part part(std::string_view text, Shape shape, bool absolute) {
    ForeignFile::Part result;
    result.shape = shape;
    std::optional<double> altitude;
    bool oneAltitude = absolute;
    for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;
         start = text.find_first_not_of(blanks, start)) {
        const std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
        const std::string_view tuple = text.substr(start, end - start);
        start = end;
        double values[3] = {0, 0, 0};
        std::size_t count = 0;
        bool valid = true;
        for (std::size_t from = 0; valid && from <= tuple.size(); ++count) {
            const std::size_t comma = std::min(tuple.find(',', from), tuple.size());
            const auto value =
                count < 3 ? plainNumber(tuple.substr(from, comma - from)) : std::optional<double>();
            valid = value.has_value();
            values[count < 3 ? count : 0] = value.value_or(0);
            from = comma + 1;
        }
        if (!valid || count < 2) {
            throw FeatureProblem("the coordinates hold \"" + shownText(tuple.substr(0, 40)) +
                                 "\", which is not longitude,latitude[,altitude]");
        }
        result.positions.push_back({values[1], values[0]});
        if (count == 3 && (!altitude || *altitude == values[2])) {
            altitude = values[2];
        } else {
            oneAltitude = false;
        }
    }
    if (oneAltitude) {
        result.altitude = altitude;
    }
    return result;
}

ForeignFile::Part coordinatesOf(const Tree& geometry, std::string_view type, Shape shape,
                                bool absolute) {
    const Tree* coordinates = child(geometry, "coordinates");
    if (coordinates == nullptr) {
        throw FeatureProblem("a " + std::string(type) + " holds no coordinates");
    }
    return part(coordinates->data(), shape, absolute);
}

void geometry(std::string_view type, const Tree& node, std::vector<ForeignFile::Part>& parts,
              std::size_t& holes) {
    if (type == "Polygon") {
        const Tree* outer = child(node, "outerBoundaryIs");
        const Tree* ring = outer != nullptr ? child(*outer, "LinearRing") : nullptr;
        if (ring == nullptr) {
            throw FeatureProblem("a Polygon holds no outer ring");
        }
        parts.push_back(coordinatesOf(*ring, "LinearRing", Shape::Ring, heldAbsolute(node)));
        for (const auto& [key, sub] : node) {
            holes += localName(key) == "innerBoundaryIs" ? 1 : 0;
        }
    } else if (type == "LineString" || type == "LinearRing" || type == "Point") {
        const Shape shape = type == "Point"        ? Shape::Point
                            : type == "LineString" ? Shape::Line
                                                   : Shape::Ring;
        parts.push_back(coordinatesOf(node, type, shape, heldAbsolute(node)));
    } else if (type == "MultiGeometry") {
        for (const auto& [key, sub] : node) {
            geometry(localName(key), sub, parts, holes);
        }
    }
}

// Every Data and SimpleData field, with its text trimmed.
ForeignFile::Fields fieldsOf(const Tree* extended) {
    ForeignFile::Fields fields;
    const auto add = [&](const Tree& node, const std::string& text) {
        if (const std::string name = node.get("<xmlattr>.name", ""); !name.empty()) {
            fields.emplace_back(name, trimmed(text));
        }
    };
    if (extended == nullptr) {
        return fields;
    }
    for (const auto& [key, sub] : *extended) {
        const std::string_view element = localName(key);
        if (element == "Data") {
            const Tree* value = child(sub, "value");
            add(sub, value != nullptr ? value->data() : sub.data());
        } else if (element == "SchemaData") {
            for (const auto& [simpleKey, simple] : sub) {
                if (localName(simpleKey) == "SimpleData") {
                    add(simple, simple.data());
                }
            }
        }
    }
    return fields;
}

std::optional<double> elevation(const ForeignFile::Fields& fields) {
    for (const std::string_view name : {"elevation_m", "elevation", "ele"}) {
        for (const auto& [field, text] : fields) {
            if (field != name) {
                continue;
            }
            if (const auto value = plainNumber(text)) {
                return value;
            }
            throw FeatureProblem("the field " + std::string(name) + " is not a number");
        }
    }
    return std::nullopt;
}

// The placemark's name, else the name its fields give.
std::string nameOf(const Tree& mark, const ForeignFile::Fields& fields) {
    const Tree* nameNode = child(mark, "name");
    const std::string name = nameNode != nullptr ? trimmed(nameNode->data()) : std::string();
    return name.empty() ? ForeignFile::nameIn(fields) : name;
}

// Finds the placemarks in document order, in any Document or Folder.
class PlacemarkWalk {
public:
    explicit PlacemarkWalk(ForeignFile& file) : file_(file) {}

    void walk(const Tree& node) {
        for (const auto& [key, sub] : node) {
            if (localName(key) == "Placemark") {
                placemark(sub);
            } else if (key != "<xmlattr>") {
                walk(sub);
            }
        }
    }

private:
    void placemark(const Tree& mark) {
        const std::size_t number = ++count_;
        ForeignFile::Fields fields = fieldsOf(child(mark, "ExtendedData"));
        const std::string name = nameOf(mark, fields);
        try {
            const std::optional<double> height = elevation(fields);
            std::vector<ForeignFile::Part> parts;
            std::size_t holes = 0;
            for (const auto& [key, sub] : mark) {
                geometry(localName(key), sub, parts, holes);
            }
            file_.addFeature(kind, number, name, std::move(fields), height, std::move(parts),
                             holes);
        } catch (const FeatureProblem& problem) {
            file_.refuse(kind, number, name, problem.what());
        }
    }

    ForeignFile& file_;
    std::size_t count_ = 0;
};

}  // namespace

ForeignFile KmlReader::read(std::string_view bytes) {
    const KmlTree tree(bytes);
    ForeignFile file;
    PlacemarkWalk(file).walk(tree.root());
    return file;
}

}  // namespace tl
