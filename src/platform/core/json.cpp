#include "platform/core/json.h"

#include <cstddef>

namespace platform {

namespace {

// Walks the text without building anything and stops at the first container that would open
// deeper than kMaxJsonDepth. The library's parser keeps its own stack, so nothing here
// recurses however deep the text goes.
template <class J>
class DepthCheck {
  public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(number_integer_t) { return true; }
    bool number_unsigned(number_unsigned_t) { return true; }
    bool number_float(number_float_t, const string_t&) { return true; }
    bool string(string_t&) { return true; }
    bool binary(binary_t&) { return true; }
    bool start_object(std::size_t) { return Open(); }
    bool key(string_t&) { return true; }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

    bool tooDeep = false;
    std::string error;

  private:
    bool Open() {
        if (++depth_ <= kMaxJsonDepth)
            return true;
        tooDeep = true;
        return false;
    }
    bool Close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

template <class J>
std::optional<J> Parse(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<J> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    // The library reads a NUL byte as the end of the text and would accept what stands
    // before it; JSON text never holds one.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        return fail("a NUL byte at offset " + std::to_string(nul));
    try {
        DepthCheck<J> check;
        if (!J::sax_parse(text.begin(), text.end(), &check)) {
            if (check.tooDeep)
                return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            return fail(check.error.empty() ? "not JSON" : check.error);
        }
        return J::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    return Parse<Json>(text, error);
}

std::optional<OrderedJson> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<OrderedJson>(text, error);
}

}  // namespace platform
