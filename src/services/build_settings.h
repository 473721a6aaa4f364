#pragma once
// The outside services' settings of this build (CMake cache variables of the same names).

#include <string>

namespace bonbrio::build_settings {

std::string AdmobAppId();           // BONBRIO_ADMOB_APP_ID
std::string AdmobBannerId();        // BONBRIO_ADMOB_BANNER_ID
std::string AdmobInterstitialId();  // BONBRIO_ADMOB_INTERSTITIAL_ID
std::string IronSourceAppKey();     // BONBRIO_IRONSOURCE_APP_KEY
// BONBRIO_REMOTE_CONFIG_FILE, a relative path taken in the data folder.
std::string RemoteConfigFile();

}  // namespace bonbrio::build_settings
