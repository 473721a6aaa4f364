# The layers of the game, bottom first, over the engine (src/platform, layer 0). Folders on one
# line are peers of one layer. A folder's code includes, and its library lists, only folders of
# lower layers; a call upward goes through an interface or callback that the lower folder
# declares and the higher one provides. docs/architecture.md draws them.
set(BONBRIO_LAYERS
  "board scenes/kit"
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

# The layer of a folder under src/ (`dir`, as "board" or "scenes/kit/x"): 0 for the engine, 1 up
# for the game, -1 when unlisted. A folder belongs to the longest listed folder it lies in, so a
# listed subfolder (scenes/kit) has a layer of its own. The listed folder goes to `folder_out`.
function(bonbrio_layer_of dir out)
  set(folder_out "${ARGV2}")
  if(dir STREQUAL "platform" OR dir MATCHES "^platform/")
    set(${out} 0 PARENT_SCOPE)
    if(folder_out)
      set(${folder_out} platform PARENT_SCOPE)
    endif()
    return()
  endif()
  set(found -1)
  set(found_folder "")
  set(layer 1)
  foreach(line IN LISTS BONBRIO_LAYERS)
    string(REPLACE " " ";" folders "${line}")
    foreach(folder IN LISTS folders)
      string(LENGTH "${folder}" length)
      string(LENGTH "${found_folder}" found_length)
      if((dir STREQUAL folder OR dir MATCHES "^${folder}/") AND length GREATER found_length)
        set(found ${layer})
        set(found_folder "${folder}")
      endif()
    endforeach()
    math(EXPR layer "${layer} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
  if(folder_out)
    set(${folder_out} "${found_folder}" PARENT_SCOPE)
  endif()
endfunction()
