#pragma once

#include <boost/property_tree/ptree.hpp>
#include <string_view>

namespace tl {

// A KML text read into a tree, and the lookups that ignore namespace prefixes ("kml:Placemark" is
// "Placemark"), shared by the readers of areas and of image overlays.
class KmlTree {
public:
    using Tree = boost::property_tree::ptree;

    // The file's bytes in UTF-8 (XmlEncoding), bounded by XmlBounds, read whole; throws
    // InterchangeError for an encoding it does not read, naming the line for text that is not
    // XML, and for text without a <kml> element.
    explicit KmlTree(std::string_view bytes);

    // The <kml> element.
    const Tree& root() const { return *root_; }

    static std::string_view localName(std::string_view key);
    // The first child of that local name; none when there is none.
    static const Tree* child(const Tree& node, std::string_view name);

private:
    Tree tree_;
    const Tree* root_ = nullptr;
};

}  // namespace tl
