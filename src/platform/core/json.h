#pragma once
// JSON reading and writing for the whole game. Library exceptions stop here: callers get an
// empty result and a message.
//
// g++ 12 at -O2 and above reports a false -Warray-bounds inside nlohmann-json's object map
// (the node was just allocated by operator new). It fires where the templates are
// instantiated, so it is off in every file that works with JSON, and nowhere else.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Containers nested deeper than this are refused: no text of ours comes near it, and the
// values are walked and copied by recursive code.
inline constexpr int kMaxJsonDepth = 32;

// Parses text; on failure returns nothing and sets *error (when given) to a one-line reason.
// Text holding a NUL byte or nested deeper than kMaxJsonDepth is refused whole.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error = nullptr);

}  // namespace platform
