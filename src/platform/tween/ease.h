#pragma once
// Easing functions: map linear progress t in [0, 1] to eased progress. Every curve starts at 0 and
// ends at 1; Back and Elastic leave [0, 1] in between on purpose (overshoot).

#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Eased progress for linear progress t. t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

// "OutCubic" and so on: for log lines and test names.
std::string_view EaseName(Ease ease);

}  // namespace platform
