#include "data/json/JsonText.h"

#include "data/json/JsonFormatError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace varnok {

namespace {

using Json = JsonText::Json;

// Builds the document from the parser's events. Members are appended to the object's list as
// they come, so a repeated name stays in the document.
class DocumentBuilder : public nlohmann::json_sax<Json> {
public:
    Json root;

    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool v) override { return Put(Json(v)); }
    bool number_integer(number_integer_t v) override { return Put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Put(Json(v)); }
    bool string(string_t& v) override { return Put(Json(std::move(v))); }
    bool binary(binary_t& v) override { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& k) override {
        _key = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        throw JsonFormatError("the text is not valid JSON at byte " + std::to_string(position) + ": " + ex.what());
    }

private:
    Json* Insert(Json value) {
        if (_open.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *_open.back();
        if (parent.is_array()) {
            auto& list = parent.get_ref<Json::array_t&>();
            list.push_back(std::move(value));
            return &list.back();
        }
        // The ordered object is a list of pairs underneath; appending keeps repeats.
        auto& members = static_cast<std::vector<std::pair<const std::string, Json>>&>(parent.get_ref<Json::object_t&>());
        members.emplace_back(std::move(_key), std::move(value));
        return &members.back().second;
    }
    bool Put(Json value) {
        Insert(std::move(value));
        return true;
    }
    bool Open(Json container) {
        // A save is a few levels deep; a deeper text is damaged, and walking it would exhaust
        // the stack.
        if (_open.size() >= static_cast<size_t>(JsonText::MaxDepth)) {
            throw JsonFormatError("the text is nested deeper than " + std::to_string(JsonText::MaxDepth) + " levels");
        }
        _open.push_back(Insert(std::move(container)));
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    std::vector<Json*> _open;
    std::string _key;
};

} // namespace

JsonText::Json JsonText::Parse(std::string_view text) {
    DocumentBuilder builder;
    Json::sax_parse(text.begin(), text.end(), &builder);
    return std::move(builder.root);
}

std::string JsonText::Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

JsonText::Json JsonText::Float(float value) {
    if (std::isnan(value)) value = 0.0f;
    if (std::isinf(value)) value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    // The shortest text that reads back as this float, taken as a double, prints the same way.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = value;
    std::from_chars(buffer, result.ptr, shortest);
    return Json(shortest);
}

} // namespace varnok
