#include "interchange/xml_bounds.h"

#include <string>

#include "interchange/interchange_error.h"

namespace tl {

namespace {

// Where the markup that starts at `start` ends: just past its closing text, or the text's end.
std::size_t pastEnd(std::string_view text, std::size_t start, std::string_view close) {
    const std::size_t end = text.find(close, start);
    return end == std::string_view::npos ? text.size() : end + close.size();
}

// The '>' that ends a tag, past quoted attribute values.
std::size_t tagEnd(std::string_view text, std::size_t start) {
    char quote = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return text.size();
}

}  // namespace

void XmlBounds::check(std::string_view text) {
    std::size_t depth = 0;
    std::size_t elements = 0;
    std::size_t at = text.find('<');
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            at = pastEnd(text, at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = pastEnd(text, at + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = pastEnd(text, at + 2, "?>");
        } else if (rest.starts_with("<!")) {
            at = pastEnd(text, at + 2, ">");
        } else if (rest.starts_with("</")) {
            depth -= depth > 0 ? 1 : 0;
            at = pastEnd(text, at + 2, ">");
        } else {
            const std::size_t end = tagEnd(text, at + 1);
            if (end == text.size() || text[end - 1] != '/') {
                ++depth;
            }
            if (depth > maxDepth) {
                throw InterchangeError("elements nested deeper than " + std::to_string(maxDepth) +
                                       " levels");
            }
            if (++elements > maxElements) {
                throw InterchangeError("more than " + std::to_string(maxElements) + " elements");
            }
            at = end + 1;
        }
        at = text.find('<', at);
    }
}

}  // namespace tl
