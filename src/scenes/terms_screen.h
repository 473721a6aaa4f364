#pragma once
// The terms card over the map: a short welcome, links to the terms of use and the privacy
// policy, and the button that accepts both. Once accepted it never shows again.

namespace platform {
class GameObject;
}

namespace bonbrio::scenes {

inline constexpr const char* kTermsScreenName = "TermsScreen";

// Adds the screen (with its TermsScreenScript) as the last child of the scene's canvas object,
// so it covers everything built before it; returns the screen.
platform::GameObject* BuildTermsScreen(platform::GameObject* canvas);

}  // namespace bonbrio::scenes
