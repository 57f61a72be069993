#pragma once

#include <stdexcept>
#include <string>

namespace tl {

// A terrain file that cannot be used; the text names it and why.
class TerrainError : public std::runtime_error {
public:
    explicit TerrainError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace tl
