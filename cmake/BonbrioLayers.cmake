# The layers of the game, bottom first, over the engine (src/platform, layer 0). Folders on one
# line are peers of one layer. A folder's code includes, and its library lists, only folders of
# lower layers; a call upward goes through an interface or callback that the lower folder
# declares and the higher one provides. docs/architecture.md draws them.
set(BONBRIO_LAYERS
  "board"
  "presentation"
  "services"
  "obstacles"
  "boosters goals"
  "abilities"
  "blast"
  "tutorials"
  "progress"
  "rewards"
  "menu"
  "editor"
  "scenes"
  "sim"
  "app")

# The layer of a folder under src/: 0 for the engine, 1 up for the game, -1 when unlisted.
function(bonbrio_layer_of dir out)
  if(dir STREQUAL "platform" OR dir MATCHES "^platform/")
    set(${out} 0 PARENT_SCOPE)
    return()
  endif()
  set(layer 1)
  foreach(line IN LISTS BONBRIO_LAYERS)
    string(REPLACE " " ";" folders "${line}")
    if(dir IN_LIST folders)
      set(${out} ${layer} PARENT_SCOPE)
      return()
    endif()
    math(EXPR layer "${layer} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()
