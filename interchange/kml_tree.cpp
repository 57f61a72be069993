#include "interchange/kml_tree.h"

#include <boost/property_tree/xml_parser.hpp>
#include <sstream>
#include <string>

#include "interchange/interchange_error.h"
#include "interchange/xml_bounds.h"
#include "interchange/xml_encoding.h"

namespace tl {

KmlTree::KmlTree(std::string_view bytes) {
    const std::string text = XmlEncoding::toUtf8(bytes);
    XmlBounds::check(text);
    std::istringstream stream{text};
    try {
        boost::property_tree::read_xml(stream, tree_,
                                       boost::property_tree::xml_parser::no_comments);
    } catch (const boost::property_tree::xml_parser_error& error) {
        throw InterchangeError("line " + std::to_string(error.line()) + ": " + error.message());
    }
    root_ = child(tree_, "kml");
    if (root_ == nullptr) {
        throw InterchangeError("the text holds no <kml> element");
    }
}

std::string_view KmlTree::localName(std::string_view key) {
    const std::size_t colon = key.find(':');
    return colon == std::string_view::npos ? key : key.substr(colon + 1);
}

const KmlTree::Tree* KmlTree::child(const Tree& node, std::string_view name) {
    for (const auto& [key, sub] : node) {
        if (localName(key) == name) {
            return &sub;
        }
    }
    return nullptr;
}

}  // namespace tl
