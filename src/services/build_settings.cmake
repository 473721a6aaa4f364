# Settings of the build for the outside services. The ad settings are empty by default: nothing
# of an ad account is built in; an empty ad unit identifier switches that kind of ad off.
set(BONBRIO_ADMOB_APP_ID "" CACHE STRING
  "Application identifier passed to the banner and interstitial service")
set(BONBRIO_ADMOB_BANNER_ID "" CACHE STRING "Banner ad unit identifier (empty: no banner)")
set(BONBRIO_ADMOB_INTERSTITIAL_ID "" CACHE STRING
  "Interstitial ad unit identifier (empty: no interstitials)")
set(BONBRIO_IRONSOURCE_APP_KEY "" CACHE STRING "App key of the rewarded-video service")
set(BONBRIO_REMOTE_CONFIG_FILE "remote_config.json" CACHE STRING
  "JSON file of remote configuration values; a relative path is taken in the data folder")
# The game's package identifier in the store; the rate panel opens its listing.
set(BONBRIO_PACKAGE_ID "com.bonbrio.game" CACHE STRING
  "Package identifier of the game's store listing (market://details?id=...)")
if(NOT BONBRIO_PACKAGE_ID MATCHES "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+$")
  message(FATAL_ERROR "BONBRIO_PACKAGE_ID must be a package name such as com.example.game")
endif()

# The published pages the terms screen opens. The defaults are stand-ins on a reserved domain: a
# release build sets the game's own pages.
set(BONBRIO_TERMS_URL "https://bonbrio.example/terms-of-use" CACHE STRING
  "Web address (https) of the published terms of use")
set(BONBRIO_PRIVACY_URL "https://bonbrio.example/privacy-policy" CACHE STRING
  "Web address (https) of the published privacy policy")
foreach(setting BONBRIO_TERMS_URL BONBRIO_PRIVACY_URL)
  if(NOT "${${setting}}" MATCHES "^https://[^ \t]+$")
    message(FATAL_ERROR "${setting} must be an https:// address without blanks")
  endif()
endforeach()
set(BONBRIO_FACEBOOK_APP_ID "" CACHE STRING
  "Application identifier of the social service's client (empty on the desktop)")
# The recipient of the support and feedback mails. It goes into a mailto: link as it stands, so
# it must be a plain address.
set(BONBRIO_SUPPORT_MAIL "support@bonbrio.example" CACHE STRING
  "Address of the game's support mailbox")
if(NOT BONBRIO_SUPPORT_MAIL MATCHES "^[A-Za-z0-9._+-]+@[A-Za-z0-9.-]+$")
  message(FATAL_ERROR "BONBRIO_SUPPORT_MAIL must be a plain e-mail address (name@domain)")
endif()

# The store's product identifiers, one per coin pack and bundle, as the store listing names them.
set(BONBRIO_PRODUCT_SETTINGS
  BONBRIO_PRODUCT_30_GOLDS BONBRIO_PRODUCT_100_GOLDS BONBRIO_PRODUCT_200_GOLDS
  BONBRIO_PRODUCT_500_GOLDS BONBRIO_PRODUCT_1000_GOLDS BONBRIO_PRODUCT_BEGINNERS_BUNDLE
  BONBRIO_PRODUCT_CARAMEL_BUNDLE BONBRIO_PRODUCT_SWEET_BUNDLE BONBRIO_PRODUCT_DELIGHT_BUNDLE
  BONBRIO_PRODUCT_DELICIOUS_BUNDLE)
set(BONBRIO_PRODUCT_30_GOLDS "coins_30" CACHE STRING "Product identifier of the 30 coins pack")
set(BONBRIO_PRODUCT_100_GOLDS "coins_100" CACHE STRING "Product identifier of the 100 coins pack")
set(BONBRIO_PRODUCT_200_GOLDS "coins_200" CACHE STRING "Product identifier of the 200 coins pack")
set(BONBRIO_PRODUCT_500_GOLDS "coins_500" CACHE STRING "Product identifier of the 500 coins pack")
set(BONBRIO_PRODUCT_1000_GOLDS "coins_1000" CACHE STRING
  "Product identifier of the 1000 coins pack")
set(BONBRIO_PRODUCT_BEGINNERS_BUNDLE "bundle_beginners" CACHE STRING
  "Product identifier of the beginners bundle")
set(BONBRIO_PRODUCT_CARAMEL_BUNDLE "bundle_caramel" CACHE STRING
  "Product identifier of the caramel bundle")
set(BONBRIO_PRODUCT_SWEET_BUNDLE "bundle_sweet" CACHE STRING
  "Product identifier of the sweet bundle")
set(BONBRIO_PRODUCT_DELIGHT_BUNDLE "bundle_delight" CACHE STRING
  "Product identifier of the delight bundle")
set(BONBRIO_PRODUCT_DELICIOUS_BUNDLE "bundle_delicious" CACHE STRING
  "Product identifier of the delicious bundle")
# A completed purchase is granted by its product's identifier, so each names one product.
set(product_ids "")
foreach(setting IN LISTS BONBRIO_PRODUCT_SETTINGS)
  set(id "${${setting}}")
  string(STRIP "${id}" stripped)
  if(id STREQUAL "" OR NOT id STREQUAL stripped)
    message(FATAL_ERROR "${setting} must name a product, without blanks around it")
  endif()
  if(id IN_LIST product_ids)
    message(FATAL_ERROR "${setting} repeats the product identifier \"${id}\"")
  endif()
  list(APPEND product_ids "${id}")
endforeach()

foreach(setting BONBRIO_ADMOB_APP_ID BONBRIO_ADMOB_BANNER_ID BONBRIO_ADMOB_INTERSTITIAL_ID
                BONBRIO_IRONSOURCE_APP_KEY BONBRIO_REMOTE_CONFIG_FILE BONBRIO_TERMS_URL
                BONBRIO_PRIVACY_URL BONBRIO_PACKAGE_ID BONBRIO_FACEBOOK_APP_ID
                BONBRIO_SUPPORT_MAIL ${BONBRIO_PRODUCT_SETTINGS})
  # The values become C++ string literals.
  if("${${setting}}" MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "${setting} must not hold quotes, backslashes or line breaks")
  endif()
  target_compile_definitions(game_services PRIVATE ${setting}="${${setting}}")
endforeach()
