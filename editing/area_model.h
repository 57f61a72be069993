#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/number_text.h"
#include "model/area_table.h"

namespace tl {

// One area of the area file as the edits see it.
struct EditArea {
    std::string name;
    // The area's own elevation line; none when the area carries the elevation of the areas before.
    std::optional<std::string> elevation;
    std::vector<AreaTable::Vertex> vertices;
    // The area's bytes as the file holds them, from the end of the area before; none once edited.
    std::shared_ptr<const std::string> bytes;
};

// The areas of flatten.txt, and the bytes after the last one, laid out so that the file can be
// written back with every untouched area byte for byte as it was.
class AreaModel {
public:
    // Reads the text by the start-up load's rules. When the text holds a line that a rewrite
    // would lose (a line the load stops at, or an elevation line no area uses), the areas read
    // before it are kept for display and refusal() says which line.
    static AreaModel parse(std::string_view text, const NumberText& numbers);

    // The file's text: each area's own bytes when it is untouched, else the area in the designed
    // format (an empty line, "#name", the elevation, "lat lon" lines, CR LF); then the tail.
    std::string text(const NumberText& numbers) const;
    // Gives each edited area the bytes text() writes for it, so that they are laid out once.
    void settle(const NumberText& numbers);

    // The elevation the build uses for an area: its own, else the last one of the areas before.
    std::optional<std::string> effectiveElevation(std::size_t area) const;

    // Why the file may not be rewritten; empty when it may.
    const std::string& refusal() const { return refusal_; }

    // Puts the geometry into the window's table; the last area becomes the current one.
    void fillTable(AreaTable& table) const;

    std::vector<EditArea> areas;
    std::string tail;  // the bytes after the last area: empty lines only

private:
    static std::string format(const EditArea& area, const NumberText& numbers);

    std::string refusal_;
};

}  // namespace tl
