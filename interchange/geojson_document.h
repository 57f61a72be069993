#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace tl {

// A GeoJSON text parsed as JSON, with every "coordinates" member kept apart as a flat list of
// tokens: a file of many thousand positions then builds no JSON value for each number.
class GeoJsonDocument {
public:
    // Deeper nesting is refused before it is built.
    static constexpr std::size_t maxDepth = 64;

    struct Token {
        enum class Kind : std::uint8_t { Open, Close, Number, Other };
        Kind kind;
        double number = 0;  // for Number
    };
    // A list opens and closes; a text, a truth value, null or a whole object is one Other.
    using Tokens = std::vector<Token>;

    // Throws InterchangeError, naming the line and column, for text that is not JSON.
    static GeoJsonDocument parse(std::string_view text);

    // The document; each "coordinates" member holds the index of its tokens in `coordinates`.
    nlohmann::json root;
    std::vector<Tokens> coordinates;
};

}  // namespace tl
