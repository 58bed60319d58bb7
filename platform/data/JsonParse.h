#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Json.h"

namespace Engine {

/// The deepest nesting a document from outside the program may have. Copying, printing and reading a
/// JSON value recurse once per level, so a deeper document could exhaust the stack; real files of the
/// game nest fewer than twenty levels.
constexpr int JSON_MAX_DEPTH = 256;

struct JsonParseOptions {
    bool comments = false;  ///< Accept `//` and `/* */` comments (authored content does).
    int maxDepth = JSON_MAX_DEPTH;
};

/// What `ParseJson` gives: the document, or why there is none.
struct ParsedJson {
    std::optional<Json> value;
    bool tooDeep = false;  ///< Valid as far as read, but nested past the limit.
    std::string error;     ///< "not valid JSON: ..." or "nested deeper than 256 levels"; empty on success.

    explicit operator bool() const { return value.has_value(); }
    const Json& operator*() const { return *value; }
    const Json* operator->() const { return &*value; }
};

/// Parses one whole document from bytes read from outside (a file, the network, a stored string). A
/// document too deep is refused as soon as the limit is passed, so its cost stays bounded by the limit.
/// Throws nothing and never recurses over the text.
ParsedJson ParseJson(std::string_view text, const JsonParseOptions& options = {});

}  // namespace Engine
