#pragma once

#include <string>

namespace tl {

// Shows which listed scenery file covers a point.
class CoverageLookup {
public:
    virtual ~CoverageLookup() = default;
    virtual void HypeFIle(double lat, double lon) = 0;
    // The name the file label shows: the covering file of the last lookup, or "N/A".
    virtual const std::string& coveringFile() const = 0;
};

}  // namespace tl
