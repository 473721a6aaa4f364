# One static library per source folder, globbed, so a folder can be built and tested on its own.
# A folder without .cpp files becomes an interface library (headers only).
function(bonbrio_library name)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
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
