#pragma once

#include <optional>
#include <string_view>

namespace tl {

// A number written as GeoJSON and KML write them, whatever the regional settings: an optional
// "-", digits with a "." and an exponent; blanks around it allowed. Nothing when the text holds
// anything else.
std::optional<double> plainNumber(std::string_view text);

}  // namespace tl
