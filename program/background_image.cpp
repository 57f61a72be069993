#include "program/background_image.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/failure.h"
#include "common/text_file.h"
#include "core/control_names.h"
#include "interchange/ground_overlay.h"
#include "interchange/interchange_error.h"
#include "interchange/world_file.h"

namespace tl {

namespace {

// A reason that names the file it is about.
class Refusal : public std::runtime_error {
public:
    Refusal(const std::filesystem::path& file, std::string_view reason)
        : std::runtime_error(file.filename().string() + ": " + std::string(reason)) {}
};

std::string lowerExtension(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

BackgroundImage::BackgroundImage(const HandlerContext& context, FileChooser& chooser,
                                 MapDrawing& drawing)
    : context_(context), chooser_(chooser), drawing_(drawing) {}

std::filesystem::path BackgroundImage::resolve(const std::string& file) const {
    const std::filesystem::path path(file);
    return path.is_absolute() ? path : context_.folder().file(file);
}

std::string BackgroundImage::readBounded(const std::filesystem::path& file,
                                         std::size_t maxBytes) const {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    if (error) {
        throw Refusal(file, "cannot be read (" + error.message() + ")");
    }
    if (bytes > maxBytes) {
        throw Refusal(file, "is larger than " + std::to_string(maxBytes) + " bytes");
    }
    return TextFile::readAll(file);
}

ImagePlacement BackgroundImage::place(const std::filesystem::path& file) {
    if (lowerExtension(file) == ".kml") {
        GroundOverlay overlay;
        try {
            overlay = GroundOverlay::read(readBounded(file, GroundOverlay::maxBytes));
        } catch (const InterchangeError& error) {
            throw Refusal(file, error.what());
        }
        std::filesystem::path image(overlay.href);
        if (image.is_relative()) {
            image = file.parent_path() / image;
        }
        return overlay.placement(layer_->loadImage(image));
    }
    for (const std::filesystem::path& world : WorldFile::besideImage(file)) {
        if (!TextFile::exists(world)) {
            continue;
        }
        WorldFile terms;
        try {
            terms = WorldFile::read(readBounded(world, WorldFile::maxBytes));
        } catch (const InterchangeError& error) {
            throw Refusal(world, error.what());
        }
        layer_->loadImage(file);
        return terms.placement();
    }
    throw Refusal(file, "has no world file beside it (" +
                            WorldFile::besideImage(file).front().filename().string() + " or " +
                            WorldFile::besideImage(file).back().filename().string() + ")");
}

bool BackgroundImage::show(const std::string& file) {
    BackgroundChoice& choice = context_.state().background;
    std::string reason;
    try {
        placement_ = place(resolve(file));
        layer_->showImage(*placement_, choice.opacity);
        choice.file = file;
        drawing_.redrawMap();
        return true;
    } catch (const Refusal& refusal) {
        reason = refusal.what();
    } catch (const Failure& failure) {
        reason = failure.description();
    }
    context_.window().showMessage("The background image " + file + " cannot be shown:\r\n" +
                                  reason);
    layer_->removeImage();
    placement_.reset();
    choice.file.clear();
    drawing_.redrawMap();
    return false;
}

void BackgroundImage::showAtStart() {
    if (layer_ == nullptr) {
        return;
    }
    BackgroundChoice& choice = context_.state().background;
    const std::filesystem::path remembered = context_.folder().file(choiceFile);
    std::string file = choice.atStart;
    if (TextFile::exists(remembered)) {
        file.clear();
        context_.errors().guard("showAtStart", [&] {
            for (const std::string& line : TextFile::splitLines(readBounded(remembered, 4096))) {
                if (line.starts_with("file=")) {
                    file = line.substr(5);
                } else if (line.starts_with("opacity=")) {
                    const int percent = std::atoi(line.c_str() + 8);
                    if (std::find(std::begin(opacities), std::end(opacities), percent) !=
                        std::end(opacities)) {
                        choice.opacity = percent;
                    }
                }
            }
        });
    }
    showMarks();
    if (!file.empty()) {
        show(file);
    }
}

void BackgroundImage::mnuBackgroundImage_Click() {
    if (layer_ == nullptr) {
        return;
    }
    const auto chosen = chooser_.fileToOpen("Background Image", filter, context_.folder().path());
    if (!chosen) {
        return;
    }
    // A file in the data folder is kept by its relative name, so that the folder can move.
    const std::filesystem::path relative = chosen->lexically_relative(context_.folder().path());
    const bool inside = !relative.empty() && *relative.begin() != "..";
    if (show(inside ? relative.generic_string() : chosen->string())) {
        remember();
    }
}

void BackgroundImage::mnuNoBackground_Click() {
    if (layer_ == nullptr) {
        return;
    }
    layer_->removeImage();
    placement_.reset();
    context_.state().background.file.clear();
    remember();
    drawing_.redrawMap();
}

void BackgroundImage::mnuBackgroundOpacity_Click(int index) {
    if (layer_ == nullptr || index < 0 || index >= static_cast<int>(std::size(opacities))) {
        return;
    }
    const int percent = opacities[index];
    context_.state().background.opacity = percent;
    showMarks();
    if (placement_) {
        layer_->showImage(*placement_, percent);
        drawing_.redrawMap();
    }
    remember();
}

void BackgroundImage::remember() const {
    const BackgroundChoice& choice = context_.state().background;
    context_.errors().guard("remember", [&] {
        TextFile::replaceText(
            context_.folder().file(choiceFile),
            "file=" + choice.file + "\r\nopacity=" + std::to_string(choice.opacity) + "\r\n");
    });
}

void BackgroundImage::showMarks() const {
    const int opacity = context_.state().background.opacity;
    for (std::size_t i = 0; i < controls::mnuBackgroundOpacity.size(); ++i) {
        context_.window().setChecked(controls::mnuBackgroundOpacity[i], opacities[i] == opacity);
    }
}

}  // namespace tl
