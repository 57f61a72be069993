#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tl {

// The ground under an area, from terrain data: what it covers and where its edges step.
class GroundSurvey {
public:
    struct Point {
        double lat = 0;
        double lon = 0;
    };

    enum class Coverage {
        Covered,  // every tile the area touches is there
        Outside,  // the area lies (partly) where there is no tile
        Void,     // covered, but every ground sample of the area is a void
    };

    // The ground samples of an area: how many, minimum, median, maximum, and the median to 0.1 m.
    struct Figures {
        std::size_t samples = 0;
        double minimum = 0;
        double median = 0;
        double maximum = 0;
        double suggested = 0;
    };

    struct Ground {
        Coverage coverage = Coverage::Outside;
        Figures figures;  // when Covered
    };

    virtual ~GroundSurvey() = default;

    // Whether there is any terrain data at all.
    virtual bool hasTerrain() = 0;
    // The ground samples of the area with these vertices.
    virtual Ground ground(const std::vector<Point>& vertices) = 0;
    // The largest |elevation - ground| along the area's edges; nothing where no edge point has
    // ground.
    virtual std::optional<double> edgeStep(const std::vector<Point>& vertices,
                                           double elevation) = 0;
};

// The terrain data of a data folder; null when it has none.
using GroundSurveyMaker =
    std::function<std::shared_ptr<GroundSurvey>(const std::filesystem::path& folder)>;

}  // namespace tl
