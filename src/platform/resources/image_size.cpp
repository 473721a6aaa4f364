/*
 * Reads picture sizes from the start of a file's bytes. For SVG, FindRootElement skips the
 * prologue, then SvgPixelSize scans the root tag's attributes by hand and combines width, height
 * and viewBox; the small parsers above it turn attribute values into numbers. For PNG, the size
 * sits at fixed offsets in the first 24 bytes. Text is handled as views into the caller's buffer,
 * so nothing is copied, and input that does not fit yields an empty optional.
 */
#include "platform/resources/image_size.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace platform {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A positive finite number at the start of s; *rest gets what follows it.
std::optional<double> Number(std::string_view s, std::string_view* rest) {
    // std::from_chars does not accept a leading plus sign, which SVG numbers may have.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Negative numbers and zero pass, as a viewBox origin may need them; callers check the sign
    // where it matters. *rest is written only on success.
    if (ec != std::errc() || !std::isfinite(v))
        return std::nullopt;
    *rest = s.substr(static_cast<std::size_t>(end - s.data()));
    return v;
}

// An absolute length in pixels (96 per inch); nothing for percentages, font-relative units and
// anything unreadable.
std::optional<double> AbsoluteLength(std::string_view s) {
    s = Trim(s);
    std::string_view unit;
    auto v = Number(s, &unit);
    // Zero and negative lengths count as not given, so SvgPixelSize can fall back on the viewBox.
    if (!v || *v <= 0)
        return std::nullopt;
    // Number stops where the number ends, so "72pt" leaves "pt" and gives 72 * 96 / 72 = 96
    // pixels. Units match in lower case only.
    unit = Trim(unit);
    double scale = 0;
    if (unit.empty() || unit == "px")
        scale = 1;
    else if (unit == "pt")
        scale = 96.0 / 72.0;
    else if (unit == "pc")
        scale = 16;
    else if (unit == "mm")
        scale = 96.0 / 25.4;
    else if (unit == "cm")
        scale = 96.0 / 2.54;
    else if (unit == "in")
        scale = 96;
    else
        return std::nullopt;
    return *v * scale;
}

struct ViewBox {
    double width = 0, height = 0;
};

// Takes four numbers split by white space or commas and keeps the last two: "0 0 200,100" gives
// 200 by 100. The first two, the origin, do not affect the size.
std::optional<ViewBox> ParseViewBox(std::string_view s) {
    double n[4];
    for (double& x : n) {
        while (!s.empty() && (IsSpace(s.front()) || s.front() == ','))
            s.remove_prefix(1);
        std::string_view rest;
        auto v = Number(s, &rest);
        if (!v)
            return std::nullopt;
        x = *v;
        s = rest;
    }
    // Text after the fourth number makes the whole value invalid. The positive sides also keep the
    // divisions in SvgPixelSize clear of zero.
    if (!Trim(s).empty() || n[2] <= 0 || n[3] <= 0)
        return std::nullopt;
    return ViewBox{n[2], n[3]};
}

// Skips what may precede the root element: the XML declaration, processing instructions,
// comments, a doctype (with an internal subset) and white space. Returns the position of the
// root element's '<', or npos.
std::size_t FindRootElement(std::string_view t) {
    std::size_t i = 0;
    while (true) {
        i = t.find('<', i);
        if (i == std::string_view::npos)
            return i;
        const std::string_view at = t.substr(i);
        std::size_t end = std::string_view::npos;
        // The search starts after the opening characters, so that they cannot double as part of
        // the terminator, as in "<?>".
        if (at.starts_with("<?"))
            end = t.find("?>", i + 2);
        else if (at.starts_with("<!--"))
            end = t.find("-->", i + 4);
        else if (at.starts_with("<!")) {
            // A '[' before the first '>' means the doctype has an internal subset. Its
            // declarations contain '>' themselves, so the end is then looked for as "]>".
            const std::size_t close = t.find('>', i);
            const std::size_t bracket = t.find('[', i);
            end = (bracket != std::string_view::npos && bracket < close) ? t.find("]>", bracket)
                                                                         : close;
        } else
            return i;
        if (end == std::string_view::npos)
            return end;
        // This may still be inside a terminator such as "-->", which does no harm because the next
        // round searches for '<'.
        i = end + 1;
    }
}

}  // namespace

std::optional<Vec2> SvgPixelSize(std::string_view t) {
    std::size_t i = FindRootElement(t);
    if (i == std::string_view::npos)
        return std::nullopt;
    ++i;
    std::size_t nameEnd = i;
    while (nameEnd < t.size() && !IsSpace(t[nameEnd]) && t[nameEnd] != '>' && t[nameEnd] != '/')
        ++nameEnd;
    const std::string_view name = t.substr(i, nameEnd - i);
    // Accepts a namespace prefix, as in "<x:svg".
    if (name != "svg" && !name.ends_with(":svg"))
        return std::nullopt;

    std::optional<double> width, height;
    std::optional<ViewBox> viewBox;
    i = nameEnd;
    // Each round reads one name="value" pair. Quoted values are jumped over whole, so a '>' or '/'
    // inside one does not end the tag. Sizes read before a malformed attribute are kept.
    while (i < t.size()) {
        while (i < t.size() && IsSpace(t[i]))
            ++i;
        if (i >= t.size() || t[i] == '>' || t[i] == '/')
            break;
        const std::size_t a = i;
        while (i < t.size() && !IsSpace(t[i]) && t[i] != '=' && t[i] != '>' && t[i] != '/')
            ++i;
        const std::string_view attr = t.substr(a, i - a);
        while (i < t.size() && IsSpace(t[i]))
            ++i;
        if (i >= t.size() || t[i] != '=')
            break;  // not well-formed: stop reading attributes
        ++i;
        while (i < t.size() && IsSpace(t[i]))
            ++i;
        if (i >= t.size() || (t[i] != '"' && t[i] != '\''))
            break;
        const char quote = t[i++];
        const std::size_t close = t.find(quote, i);
        if (close == std::string_view::npos)
            break;
        const std::string_view value = t.substr(i, close - i);
        i = close + 1;
        // A value such as "100%" leaves the optional empty, the same as a missing attribute.
        if (attr == "width")
            width = AbsoluteLength(value);
        else if (attr == "height")
            height = AbsoluteLength(value);
        else if (attr == "viewBox")
            viewBox = ParseViewBox(value);
    }

    if (width && height)
        return Vec2{static_cast<float>(*width), static_cast<float>(*height)};
    if (viewBox) {
        // The missing side follows the viewBox's proportions: width 50 with a 200 by 100 viewBox
        // gives 50 * 100 / 200 = 25 for the height.
        if (width)
            return Vec2{static_cast<float>(*width),
                        static_cast<float>(*width * viewBox->height / viewBox->width)};
        if (height)
            return Vec2{static_cast<float>(*height * viewBox->width / viewBox->height),
                        static_cast<float>(*height)};
        return Vec2{static_cast<float>(viewBox->width), static_cast<float>(viewBox->height)};
    }
    return std::nullopt;
}

std::optional<Vec2> PngPixelSize(std::string_view b) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The 24 bytes are the signature (8), the chunk's length (4) and type (4), then width (4) and
    // height (4), so the reads at 16 and 20 stay in bounds.
    if (b.size() < 24 || b.substr(0, 8) != kSignature || b.substr(12, 4) != "IHDR")
        return std::nullopt;
    // PNG integers are big-endian: bytes 0, 0, 1, 0 give 256. The cast to unsigned char keeps
    // bytes above 127 from being sign-extended over the higher bits.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = (v << 8) | static_cast<unsigned char>(b[at + k]);
        return v;
    };
    const std::uint32_t w = u32(16), h = u32(20);
    // PNG allows sides from 1 to 2^31 - 1.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu)
        return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace platform
