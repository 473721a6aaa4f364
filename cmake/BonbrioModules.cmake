include("${CMAKE_CURRENT_LIST_DIR}/BonbrioLayers.cmake")

# Fails the configuration unless every library in `deps` may be listed by a library of layer
# `layer`: it must be defined already (libraries are defined bottom up, so a cycle has nowhere
# to come from), the engine lists nothing of the game, and a game library lists only the engine
# and lower layers of the game.
# Imported targets (outside packages) are always fine.
function(bonbrio_check_deps name layer deps)
  foreach(dep IN LISTS deps)
    # A private dependency of a static library shows in its link interface as $<LINK_ONLY:...>.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${name} lists ${dep}, which is not defined before it: a library "
        "lists only libraries below its own layer (cmake/BonbrioLayers.cmake)")
    endif()
    get_target_property(imported ${dep} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(dep_layer ${dep} BONBRIO_LAYER)
    if(dep_layer STREQUAL "dep_layer-NOTFOUND")
      message(FATAL_ERROR "${name} lists ${dep}, which has no layer")
    endif()
    if(layer EQUAL 0 AND dep_layer GREATER 0)
      message(FATAL_ERROR "${name} lists ${dep}: the engine lists nothing of the game")
    endif()
    if(layer GREATER 0 AND dep_layer GREATER 0 AND NOT dep_layer LESS layer)
      get_target_property(dep_dir ${dep} BONBRIO_DIR)
      message(FATAL_ERROR "${name} (layer ${layer}) lists ${dep} (src/${dep_dir}, layer "
        "${dep_layer}): a game library lists only lower layers (cmake/BonbrioLayers.cmake)")
    endif()
  endforeach()
endfunction()

# Gives a target made without bonbrio_library (an umbrella of libraries) a layer.
function(bonbrio_set_layer name layer)
  set_target_properties(${name} PROPERTIES BONBRIO_LAYER ${layer} BONBRIO_DIR "")
endfunction()

# One static library per source folder, globbed, so a folder can be built and tested on its own.
# A folder without .cpp files becomes an interface library (headers only). The folder's layer
# decides which libraries it may list.
function(bonbrio_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  bonbrio_layer_of("${A_DIR}" layer)
  if(layer LESS 0)
    message(FATAL_ERROR "${name}: src/${A_DIR} has no layer (cmake/BonbrioLayers.cmake)")
  endif()
  bonbrio_check_deps(${name} ${layer} "${A_DEPS}")
  file(GLOB srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${A_DIR}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
  set_target_properties(${name} PROPERTIES BONBRIO_LAYER ${layer} BONBRIO_DIR "${A_DIR}")
  set_property(GLOBAL APPEND PROPERTY BONBRIO_LIBRARIES ${name})
endfunction()

# Checks every library's links once more after all are defined, so a link added later with
# target_link_libraries cannot bring a cycle back either.
function(bonbrio_check_layers)
  get_property(libraries GLOBAL PROPERTY BONBRIO_LIBRARIES)
  foreach(name IN LISTS libraries)
    get_target_property(layer ${name} BONBRIO_LAYER)
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${name} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(deps ${name} LINK_LIBRARIES)
    endif()
    if(deps)
      bonbrio_check_deps(${name} ${layer} "${deps}")
    endif()
  endforeach()
endfunction()

# One test executable per tested folder: tests/<dir>/*_test.cpp.
function(bonbrio_tests name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${A_DIR}/*_test.cpp"
       "${PROJECT_SOURCE_DIR}/tests/${A_DIR}/*_fixture.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${A_DEPS} test_support GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    BONBRIO_RESOURCE_DIR="${BONBRIO_RESOURCE_DIR}"
    BONBRIO_GENERATED_DIR="${BONBRIO_GENERATED_DIR}"
    BONBRIO_BINARY_DIR="${CMAKE_BINARY_DIR}"
    BONBRIO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
