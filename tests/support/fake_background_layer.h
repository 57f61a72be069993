#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/failure.h"
#include "core/background_layer.h"

namespace tl::test {

// Decodes every existing file as a picture of `size` (a missing one is failure 53) and records
// what it was asked to load and show.
class FakeBackgroundLayer : public BackgroundLayer {
public:
    ImageSize loadImage(const std::filesystem::path& file) override {
        loaded.push_back(file);
        if (!std::filesystem::exists(file)) {
            throw Failure(FailureCode::FileNotFound, file.string());
        }
        return size;
    }
    void showImage(const ImagePlacement& at, int opacityPercent) override {
        placement = at;
        opacity = opacityPercent;
        ++shows;
    }
    void removeImage() override {
        placement.reset();
        ++removals;
    }

    ImageSize size{200, 100};
    std::vector<std::filesystem::path> loaded;
    std::optional<ImagePlacement> placement;
    int opacity = 0;
    int shows = 0;
    int removals = 0;
};

}  // namespace tl::test
