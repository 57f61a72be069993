#pragma once

#include <stdexcept>

namespace tl {

// Why an export or an import could not go ahead at all: a file that cannot be read as GeoJSON or
// KML, or an area file whose load stops. The text names the file and the line or position.
class InterchangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tl
