/*
 * Hands the build's outside settings to the rest of the game as strings. Each value is a macro
 * that the build configuration may define, with a fallback here for one it leaves out, and small
 * functions return them so that other code does not touch the macros. Two results are worked out
 * instead of passed on: the remote configuration file is resolved to a path, and the store page is
 * put together from the package identifier.
 */
#include "services/build_settings.h"

#include <filesystem>

#include "platform/services/data_folder.h"

#ifndef BONBRIO_ADMOB_APP_ID
#define BONBRIO_ADMOB_APP_ID ""
#endif
#ifndef BONBRIO_ADMOB_BANNER_ID
#define BONBRIO_ADMOB_BANNER_ID ""
#endif
#ifndef BONBRIO_ADMOB_INTERSTITIAL_ID
#define BONBRIO_ADMOB_INTERSTITIAL_ID ""
#endif
#ifndef BONBRIO_IRONSOURCE_APP_KEY
#define BONBRIO_IRONSOURCE_APP_KEY ""
#endif
#ifndef BONBRIO_FACEBOOK_APP_ID
#define BONBRIO_FACEBOOK_APP_ID ""
#endif
#ifndef BONBRIO_SUPPORT_MAIL
// A value given by the build must arrive as a quoted string literal, because the functions below
// return the macro as a std::string.
#define BONBRIO_SUPPORT_MAIL "support@bonbrio.example"
#endif
#ifndef BONBRIO_REMOTE_CONFIG_FILE
#define BONBRIO_REMOTE_CONFIG_FILE "remote_config.json"
#endif
#ifndef BONBRIO_PACKAGE_ID
#define BONBRIO_PACKAGE_ID "com.bonbrio.game"
#endif

#ifndef BONBRIO_TERMS_URL
#define BONBRIO_TERMS_URL "https://bonbrio.example/terms-of-use"
#endif
#ifndef BONBRIO_PRIVACY_URL
#define BONBRIO_PRIVACY_URL "https://bonbrio.example/privacy-policy"
#endif

// The configuration always defines the product identifiers; these keep a build without it going.
#ifndef BONBRIO_PRODUCT_30_GOLDS
#define BONBRIO_PRODUCT_30_GOLDS "coins_30"
// The guard above tests just the first product's name, so a build must define all ten identifiers
// or none. Defining the first alone would leave the other names unknown in ProductIds.
#define BONBRIO_PRODUCT_100_GOLDS "coins_100"
#define BONBRIO_PRODUCT_200_GOLDS "coins_200"
#define BONBRIO_PRODUCT_500_GOLDS "coins_500"
#define BONBRIO_PRODUCT_1000_GOLDS "coins_1000"
#define BONBRIO_PRODUCT_BEGINNERS_BUNDLE "bundle_beginners"
#define BONBRIO_PRODUCT_CARAMEL_BUNDLE "bundle_caramel"
#define BONBRIO_PRODUCT_SWEET_BUNDLE "bundle_sweet"
#define BONBRIO_PRODUCT_DELIGHT_BUNDLE "bundle_delight"
#define BONBRIO_PRODUCT_DELICIOUS_BUNDLE "bundle_delicious"
#endif

namespace bonbrio::build_settings {

std::string AdmobAppId() {
    return BONBRIO_ADMOB_APP_ID;
}

std::string AdmobBannerId() {
    return BONBRIO_ADMOB_BANNER_ID;
}

std::string AdmobInterstitialId() {
    return BONBRIO_ADMOB_INTERSTITIAL_ID;
}

std::string IronSourceAppKey() {
    return BONBRIO_IRONSOURCE_APP_KEY;
}

std::string FacebookAppId() {
    return BONBRIO_FACEBOOK_APP_ID;
}

std::string SupportMailAddress() {
    return BONBRIO_SUPPORT_MAIL;
}

std::string RemoteConfigFile() {
    const std::filesystem::path file(BONBRIO_REMOTE_CONFIG_FILE);
    // An empty setting falls back to the standard name in the data folder. An absolute path is
    // used as it is, and a relative one such as "config/a.json" is looked up under the data
    // folder.
    if (file.empty())
        return platform::DataFilePath("remote_config.json");
    if (file.is_absolute())
        return file.string();
    return platform::DataFilePath(file.string());
}

std::string PackageId() {
    return BONBRIO_PACKAGE_ID;
}

std::string StoreListingUrl() {
    return "market://details?id=" + PackageId();
}

// The position in the array tells which product it is: 0 to 4 are the coin packs, 5 to 9 the
// bundles. A new product needs the size raised here and in the header; a size larger than the list
// would leave empty strings at the end.
std::array<std::string, 10> ProductIds() {
    return {BONBRIO_PRODUCT_30_GOLDS,       BONBRIO_PRODUCT_100_GOLDS,
            BONBRIO_PRODUCT_200_GOLDS,      BONBRIO_PRODUCT_500_GOLDS,
            BONBRIO_PRODUCT_1000_GOLDS,     BONBRIO_PRODUCT_BEGINNERS_BUNDLE,
            BONBRIO_PRODUCT_CARAMEL_BUNDLE, BONBRIO_PRODUCT_SWEET_BUNDLE,
            BONBRIO_PRODUCT_DELIGHT_BUNDLE, BONBRIO_PRODUCT_DELICIOUS_BUNDLE};
}

std::string TermsUrl() {
    return BONBRIO_TERMS_URL;
}

std::string PrivacyUrl() {
    return BONBRIO_PRIVACY_URL;
}

}  // namespace bonbrio::build_settings
