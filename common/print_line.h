#pragma once

#include <string>
#include <string_view>

namespace tl {

// A printed line laid out in print zones 14 characters wide (columns 1, 15, 29, ...), written at
// the end of a text: the line starts where the text ended when it was made.
class PrintLine {
public:
    static constexpr std::size_t zoneWidth = 14;

    explicit PrintLine(std::string& text) : text_(text), start_(text.size()) {}

    // Appends text at the current column.
    void print(std::string_view text);
    // Fills with spaces up to the start of the next print zone. When the text already ends exactly
    // at a zone's end, the next item goes one zone further on, so that items never touch.
    void nextZone();

private:
    std::string& text_;
    std::size_t start_;
};

}  // namespace tl
