# The layer checks on small made-up trees: each case must pass, or fail for the reason given.
#   cmake -DBONBRIO_SOURCE_DIR=<repository> -DWORK_DIR=<scratch folder> -P layers_test.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# Runs `command` and checks its outcome: pass when `expected` is empty, else fail with output
# that holds `expected`.
function(expect name expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\n" " " said "${out}${err}")
  string(REGEX REPLACE "  +" " " said "${said}")
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0)
      set(failures "${failures}\n  ${name}: should pass, failed: ${said}" PARENT_SCOPE)
    endif()
  elseif(rc EQUAL 0)
    set(failures "${failures}\n  ${name}: should fail, passed" PARENT_SCOPE)
  elseif(NOT said MATCHES "${expected}")
    set(failures "${failures}\n  ${name}: should fail with \"${expected}\", said: ${said}"
      PARENT_SCOPE)
  endif()
endfunction()

# Include check: one source file `file` holding `#include "included"`.
function(include_case name file included expected)
  set(tree "${WORK_DIR}/includes/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/src/${file}" "#include \"${included}\"\n")
  expect(${name} "${expected}" "${CMAKE_COMMAND}" -DBONBRIO_SOURCE_DIR=${tree}
    -P "${BONBRIO_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

include_case(down          blast/a.cpp          "board/b.h"       "")
include_case(own_folder    boosters/a.cpp       "boosters/b.h"    "")
include_case(engine_inside platform/ui/a.h      "platform/core/b.h" "")
include_case(up            board/a.h            "blast/b.h"       "is of layer 7")
include_case(peer          boosters/a.cpp       "goals/b.h"       "is of layer 5")
include_case(engine_up     platform/core/a.h    "board/b.h"       "the engine includes nothing")
include_case(kit_below     services/a.cpp       "scenes/kit/b.h"  "")
include_case(kit_up        scenes/kit/a.cpp     "scenes/b.h"      "is of layer 13")
include_case(kit_peer      board/a.cpp          "scenes/kit/b.h"  "is of layer 1")
include_case(no_layer      gadgets/a.cpp        "board/b.h"       "src/gadgets/ has no layer")
include_case(unknown       board/a.cpp          "gadgets/b.h"     "gadgets/, which has no layer")

# Link check: a project of made-up libraries (no sources, so interface libraries) defined by
# `body` after the engine and the board.
function(link_case name body expected)
  set(tree "${WORK_DIR}/links/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(WRITE "${tree}/CMakeLists.txt"
    "cmake_minimum_required(VERSION 3.25)\n"
    "project(layers_case NONE)\n"
    "include(\"${BONBRIO_SOURCE_DIR}/cmake/BonbrioModules.cmake\")\n"
    "bonbrio_library(platform_core DIR platform/core)\n"
    "bonbrio_library(game_board DIR board DEPS platform_core)\n"
    "${body}\n"
    "bonbrio_check_layers()\n")
  expect(${name} "${expected}" "${CMAKE_COMMAND}" -S "${tree}" -B "${tree}/build")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

link_case(lists_lower
  "bonbrio_library(game_blast DIR blast DEPS game_board platform_core)" "")
link_case(lists_higher
  "bonbrio_library(game_blast DIR blast DEPS game_board)
   bonbrio_library(game_goals DIR goals DEPS game_blast)"
  "game_goals \\(layer 5\\) lists game_blast")
link_case(lists_peer
  "bonbrio_library(game_goals DIR goals DEPS game_board)
   bonbrio_library(game_boosters DIR boosters DEPS game_goals)"
  "game_boosters \\(layer 5\\) lists game_goals")
link_case(lists_later_one
  "bonbrio_library(game_goals DIR goals DEPS game_blast)"
  "game_goals lists game_blast, which is not defined before it")
link_case(links_up_afterwards
  "bonbrio_library(game_blast DIR blast DEPS game_board)
   target_link_libraries(game_board INTERFACE game_blast)"
  "game_board \\(layer 1\\) lists game_blast")
link_case(engine_lists_game
  "bonbrio_library(platform_ui DIR platform/ui DEPS platform_core game_board)"
  "platform_ui lists game_board: the engine lists nothing of the game")
link_case(kit_lists_peer
  "bonbrio_library(game_scene_kit DIR scenes/kit DEPS game_board)"
  "game_scene_kit \\(layer 1\\) lists game_board")
link_case(no_layer
  "bonbrio_library(game_gadgets DIR gadgets DEPS game_board)"
  "src/gadgets has no layer")

if(failures)
  message(FATAL_ERROR "Layer checks:${failures}")
endif()
