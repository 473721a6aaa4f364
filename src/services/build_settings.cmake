# Settings of the build for the outside services. All empty by default: nothing of an ad
# account is built in; an empty ad unit identifier switches that kind of ad off.
set(BONBRIO_ADMOB_APP_ID "" CACHE STRING
  "Application identifier passed to the banner and interstitial service")
set(BONBRIO_ADMOB_BANNER_ID "" CACHE STRING "Banner ad unit identifier (empty: no banner)")
set(BONBRIO_ADMOB_INTERSTITIAL_ID "" CACHE STRING
  "Interstitial ad unit identifier (empty: no interstitials)")
set(BONBRIO_IRONSOURCE_APP_KEY "" CACHE STRING "App key of the rewarded-video service")
set(BONBRIO_REMOTE_CONFIG_FILE "remote_config.json" CACHE STRING
  "JSON file of remote configuration values; a relative path is taken in the data folder")

foreach(setting BONBRIO_ADMOB_APP_ID BONBRIO_ADMOB_BANNER_ID BONBRIO_ADMOB_INTERSTITIAL_ID
                BONBRIO_IRONSOURCE_APP_KEY BONBRIO_REMOTE_CONFIG_FILE)
  # The values become C++ string literals.
  if("${${setting}}" MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "${setting} must not hold quotes, backslashes or line breaks")
  endif()
  target_compile_definitions(game_services PRIVATE ${setting}="${${setting}}")
endforeach()
