#pragma once

#include <string>
#include <string_view>

namespace tl {

// A printed line laid out in print zones 14 characters wide (columns 1, 15, 29, ...), written at
// the end of a text: the line starts where the text ended when it was made. Inline, as a writer
// lays out every vertex line of a source with it.
class PrintLine {
public:
    static constexpr std::size_t zoneWidth = 14;

    explicit PrintLine(std::string& text) : text_(text), start_(text.size()) {}

    // Appends text at the current column.
    void print(std::string_view text) { text_.append(text); }

    // Fills with spaces up to the start of the next print zone. When the text already ends exactly
    // at a zone's end, the next item goes one zone further on, so that items never touch.
    void nextZone() {
        constexpr std::string_view spaces = "              ";
        static_assert(spaces.size() == zoneWidth);
        text_.append(spaces.substr((text_.size() - start_) % zoneWidth));
    }

private:
    std::string& text_;
    std::size_t start_;
};

}  // namespace tl
