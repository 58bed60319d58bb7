#include "platform/data/JsonParse.h"

#include <vector>

namespace Engine {
namespace {

/// Builds the document as the library's own builder does, but stops the parse at the first level
/// past the limit instead of building it.
class BoundedBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit BoundedBuilder(int maxDepth) : maxDepth(maxDepth) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Add(Json(value)); }
    bool string(string_t& value) { return Add(Json(std::move(value))); }
    bool binary(binary_t& value) { return Add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(string_t& value) {
        pendingKey = std::move(value);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& problem) {
        error = std::string("not valid JSON: ") + problem.what();
        return false;
    }

    Json root;
    std::string error;
    bool tooDeep = false;

private:
    /// Places a value in the open container (or as the document) and returns where it now lives.
    Json* Place(Json&& value) {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& parent = *open.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        // Objects keep the last of repeated keys, as the library does.
        Json& slot = parent[pendingKey];
        slot = std::move(value);
        return &slot;
    }

    bool Add(Json&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json&& container) {
        if (static_cast<int>(open.size()) >= maxDepth) {
            error = "nested deeper than " + std::to_string(maxDepth) + " levels";
            tooDeep = true;
            return false;
        }
        // A container's own slot never moves while it is open: its parent grows only after it closes.
        open.push_back(Place(std::move(container)));
        return true;
    }

    bool Close() {
        open.pop_back();
        return true;
    }

    int maxDepth;
    std::vector<Json*> open;
    std::string pendingKey;
};

}  // namespace

ParsedJson ParseJson(std::string_view text, const JsonParseOptions& options) {
    BoundedBuilder builder(options.maxDepth);
    ParsedJson result;
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder,
                                        nlohmann::detail::input_format_t::json, true, options.comments);
    if (!parsed) {
        result.tooDeep = builder.tooDeep;
        result.error = builder.error.empty() ? "not valid JSON" : builder.error;
        return result;
    }
    result.value = std::move(builder.root);
    return result;
}

}  // namespace Engine
