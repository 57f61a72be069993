#pragma once

#include <cstddef>
#include <string_view>

namespace tl {

// Bounds an XML text before a parser that descends one call per level builds it: counts its
// elements and how deep they nest, passing over comments, CDATA, declarations and quoted
// attribute values. Counts at least what a parser would find.
class XmlBounds {
public:
    static constexpr std::size_t maxDepth = 64;
    static constexpr std::size_t maxElements = 1'000'000;

    // Throws InterchangeError when the text nests deeper or holds more elements.
    static void check(std::string_view text);
};

}  // namespace tl
