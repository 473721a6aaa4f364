# Fails when the game's source could hand outside text to a shell: no system(), no popen(), no
# "sh -c" anywhere under src/. Links and files are opened by spawning the program itself with
# the text as one argument (platform/core/device.cpp).
#   cmake -DSOURCE_DIR=<repository> -P no_shell_test.cmake
file(GLOB_RECURSE files "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cmake")
set(found "")
foreach(f IN LISTS files)
  # One list entry per line: semicolons would split a line, brackets confuse the list.
  file(READ "${f}" text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    if(line MATCHES "(^|[^A-Za-z0-9_])system[ \t]*\\(" OR line MATCHES "popen" OR
       line MATCHES "sh[ \t]+-c" OR line MATCHES "/bin/sh")
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
      string(APPEND found "  ${rel}:${n}: ${line}\n")
    endif()
  endforeach()
endforeach()
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no source files under ${SOURCE_DIR}/src")
endif()
if(found)
  message(FATAL_ERROR "a shell could see outside text here:\n${found}")
endif()
message(STATUS "${count} files, no shell")
