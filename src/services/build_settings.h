#pragma once
// The outside services' settings of this build (CMake cache variables of the same names).

#include <array>
#include <string>

namespace bonbrio::build_settings {

std::string AdmobAppId();           // BONBRIO_ADMOB_APP_ID
std::string AdmobBannerId();        // BONBRIO_ADMOB_BANNER_ID
std::string AdmobInterstitialId();  // BONBRIO_ADMOB_INTERSTITIAL_ID
std::string IronSourceAppKey();     // BONBRIO_IRONSOURCE_APP_KEY
std::string FacebookAppId();        // BONBRIO_FACEBOOK_APP_ID
std::string SupportMailAddress();   // BONBRIO_SUPPORT_MAIL, a plain name@domain
// BONBRIO_REMOTE_CONFIG_FILE, a relative path taken in the data folder.
std::string RemoteConfigFile();
// BONBRIO_PACKAGE_ID, the game's package in the store ("com.bonbrio.game").
std::string PackageId();
// The store app's page of the game: "market://details?id=" + PackageId().
std::string StoreListingUrl();
// The store's product identifiers, in the store's order: the packs of 30, 100, 200, 500 and
// 1000 coins, then the beginners, caramel, sweet, delight and delicious bundles
// (BONBRIO_PRODUCT_30_GOLDS ... BONBRIO_PRODUCT_DELICIOUS_BUNDLE).
std::array<std::string, 10> ProductIds();
// The published terms of use and privacy policy (https addresses), opened from the terms screen
// (BONBRIO_TERMS_URL, BONBRIO_PRIVACY_URL).
std::string TermsUrl();
std::string PrivacyUrl();

}  // namespace bonbrio::build_settings
