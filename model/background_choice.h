#pragma once

#include <string>

namespace tl {

// The map's background picture: the file shown (a KML image overlay, or a picture with a world
// file beside it), relative to the data folder or absolute, empty for none; its opacity; and what
// flatten.ini's background= names for the start.
struct BackgroundChoice {
    static constexpr int opaque = 100;

    std::string file;
    int opacity = opaque;
    std::string atStart;
};

}  // namespace tl
