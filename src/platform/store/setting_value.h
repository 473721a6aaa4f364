#pragma once
// One stored value with its type, and the read rules every store shares:
// - an integer key read as a boolean is true when non-zero, and a boolean read as an integer is
//   1 or 0 (older saves kept their switches as integers);
// - text never converts: reading a text key as a number or a switch, or a number or switch as
//   text, returns the caller's default.

#include <string>
#include <variant>

namespace platform {

using SettingValue = std::variant<int, bool, std::string>;

inline int ReadSettingInt(const SettingValue* v, int defaultValue) {
    if (!v)
        return defaultValue;
    if (auto* i = std::get_if<int>(v))
        return *i;
    if (auto* b = std::get_if<bool>(v))
        return *b ? 1 : 0;
    return defaultValue;
}

inline bool ReadSettingBool(const SettingValue* v, bool defaultValue) {
    if (!v)
        return defaultValue;
    if (auto* b = std::get_if<bool>(v))
        return *b;
    if (auto* i = std::get_if<int>(v))
        return *i != 0;
    return defaultValue;
}

inline std::string ReadSettingString(const SettingValue* v, const std::string& defaultValue) {
    if (!v)
        return defaultValue;
    if (auto* s = std::get_if<std::string>(v))
        return *s;
    return defaultValue;
}

}  // namespace platform
