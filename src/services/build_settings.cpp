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
#ifndef BONBRIO_REMOTE_CONFIG_FILE
#define BONBRIO_REMOTE_CONFIG_FILE "remote_config.json"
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

std::string RemoteConfigFile() {
    const std::filesystem::path file(BONBRIO_REMOTE_CONFIG_FILE);
    if (file.empty())
        return platform::DataFilePath("remote_config.json");
    if (file.is_absolute())
        return file.string();
    return platform::DataFilePath(file.string());
}

}  // namespace bonbrio::build_settings
