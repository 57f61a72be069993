#pragma once

#include <string>
#include <string_view>

namespace tl {

// The text of an XML file in UTF-8, whatever of the encodings that map tools write it is in:
// UTF-8 (with or without its byte-order mark), UTF-16 in either byte order with its byte-order
// mark, or ISO-8859-1 or Windows-1252 as the XML declaration's encoding="..." names them.
class XmlEncoding {
public:
    // Throws InterchangeError, naming the encoding, for any other, and for UTF-16 that is cut off
    // or holds a lone surrogate.
    static std::string toUtf8(std::string_view bytes);
};

}  // namespace tl
