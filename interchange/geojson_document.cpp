#include "interchange/geojson_document.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "interchange/interchange_error.h"

namespace tl {

namespace {

using Json = nlohmann::json;
using Kind = GeoJsonDocument::Token::Kind;

// Builds the document from the parser's events: the JSON values on a stack of open containers,
// the value of each "coordinates" member as tokens.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    DocumentBuilder(std::string_view text, GeoJsonDocument& document)
        : text_(text), document_(document) {}

    const std::string& failure() const { return failure_; }

    bool null() override { return scalar(nullptr); }
    bool boolean(bool value) override { return scalar(value); }
    bool number_integer(number_integer_t value) override { return scalar(value); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(value); }
    bool number_float(number_float_t value, const string_t&) override { return scalar(value); }
    bool string(string_t& value) override { return scalar(std::move(value)); }
    // JSON text holds no binary values; the parser asks for the event all the same.
    bool binary(binary_t&) override { return scalar(nullptr); }

    bool key(string_t& name) override {
        if (!capturing()) {
            key_ = std::move(name);
        }
        return true;
    }

    bool start_object(std::size_t) override { return start(Json::object(), Kind::Other); }
    bool start_array(std::size_t) override { return start(Json::array(), Kind::Open); }
    bool end_object() override { return end(); }
    bool end_array() override { return end(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        if (dynamic_cast<const Json::parse_error*>(&error) == nullptr) {
            // A number too large for a double; the parser names no place for it.
            failure_ = "parse error at " + where(position) + ": a number is out of range";
        } else {
            // The parser's message, which names the line and column, without its tag.
            const std::string text = error.what();
            const std::size_t tagEnd = text.find("] ");
            failure_ = tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
        }
        return false;
    }

private:
    bool capturing() const { return captureOpen_ > 0; }

    GeoJsonDocument::Tokens& tokens() { return document_.coordinates.back(); }

    // Starts the tokens of a "coordinates" member's value, which the document holds as their
    // index.
    bool beginsCapture() {
        if (capturing() || open_.empty() || !open_.back()->is_object() || key_ != "coordinates") {
            return false;
        }
        place(Json(document_.coordinates.size()));
        document_.coordinates.emplace_back();
        return true;
    }

    bool roomForOneMore() {
        if (open_.size() + captureOpen_ >= GeoJsonDocument::maxDepth) {
            failure_ =
                "nested deeper than " + std::to_string(GeoJsonDocument::maxDepth) + " levels";
            return false;
        }
        return true;
    }

    // Opens a list or an object; inside coordinates an object is one Other token, all of it.
    bool start(Json container, Kind token) {
        if (!roomForOneMore()) {
            return false;
        }
        if (beginsCapture() || capturing()) {
            if (hiddenFrom_ == 0) {
                tokens().push_back({token});
                hiddenFrom_ = token == Kind::Other ? captureOpen_ + 1 : 0;
            }
            ++captureOpen_;
            return true;
        }
        open_.push_back(&place(std::move(container)));
        return true;
    }

    template <typename Value>
    bool scalar(Value&& value) {
        if (!roomForOneMore()) {
            return false;
        }
        if (beginsCapture() || capturing()) {
            if (hiddenFrom_ == 0) {
                if constexpr (std::is_arithmetic_v<std::remove_cvref_t<Value>> &&
                              !std::is_same_v<std::remove_cvref_t<Value>, bool>) {
                    tokens().push_back({Kind::Number, static_cast<double>(value)});
                } else {
                    tokens().push_back({Kind::Other});
                }
            }
            return true;
        }
        place(Json(std::forward<Value>(value)));
        return true;
    }

    bool end() {
        if (!capturing()) {
            open_.pop_back();
            return true;
        }
        --captureOpen_;
        if (hiddenFrom_ == 0) {
            tokens().push_back({Kind::Close});
        } else if (captureOpen_ + 1 == hiddenFrom_) {
            hiddenFrom_ = 0;
        }
        return true;
    }

    // Puts a value into the open container, or makes it the document; returns where it went.
    Json& place(Json value) {
        if (open_.empty()) {
            document_.root = std::move(value);
            return document_.root;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return container.back();
        }
        Json& member = container[key_];
        member = std::move(value);
        return member;
    }

    // "line 3, column 14" of the byte at `position`.
    std::string where(std::size_t position) const {
        const std::string_view read = text_.substr(0, std::min(position, text_.size()));
        const std::size_t lineStart = read.rfind('\n') + 1;  // 0 when there is none
        return "line " + std::to_string(std::count(read.begin(), read.end(), '\n') + 1) +
               ", column " + std::to_string(read.size() - lineStart);
    }

    std::string_view text_;
    GeoJsonDocument& document_;
    std::vector<Json*> open_;      // the open containers of the document, innermost last
    std::string key_;              // the member that the next value of an object fills
    std::size_t captureOpen_ = 0;  // lists and objects open inside the captured value
    std::size_t hiddenFrom_ = 0;   // the level of the object inside it that is one Other token
    std::string failure_;
};

}  // namespace

GeoJsonDocument GeoJsonDocument::parse(std::string_view text) {
    GeoJsonDocument document;
    DocumentBuilder builder(text, document);
    if (!Json::sax_parse(text, &builder)) {
        throw InterchangeError(builder.failure());
    }
    return document;
}

}  // namespace tl
