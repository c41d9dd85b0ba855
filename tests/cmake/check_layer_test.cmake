# The include check of the layers on a small tree of its own: a layer "high"
# that builds on "low" and not on "other". However an include is written
# (from the root, beside the file, with ../ or ./, in angle brackets), what
# it finds in the project counts by its folder; only what lies outside the
# project, or is found nowhere and names no project folder, is let be.
#   cmake -DCHECK=cmake/CheckLayer.cmake -DWORK=dir -P check_layer_test.cmake
set(root "${WORK}/root")
file(REMOVE_RECURSE "${WORK}")
foreach(header low/a.h high/b.h other/d.h top.h)
  file(WRITE "${root}/${header}" "#pragma once\n")
endforeach()
file(WRITE "${WORK}/outside.h" "#pragma once\n")

# include written in high/c.cpp | the folder it is refused from, or "ok"
set(cases
  "\"low/a.h\"|ok"
  "\"../low/a.h\"|ok"
  "\"b.h\"|ok"
  "\"./b.h\"|ok"
  "\"SDL.h\"|ok"
  "<vector>|ok"
  "<SDL2/SDL.h>|ok"
  "\"../../outside.h\"|ok"
  "\"other/d.h\"|other"
  "\"../other/d.h\"|other"
  "\"./../other/d.h\"|other"
  "\"../high/../other/d.h\"|other"
  "<other/d.h>|other"
  "\"other/missing.h\"|other"
  "\"../other/missing.h\"|other"
  "\"../top.h\"|."
  "\"top.h\"|.")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 include)
  list(GET parts 1 expected)
  file(WRITE "${root}/high/c.cpp" "#include \"high/b.h\"\n  #  include ${include}  // a note\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DLAYER=high "-DROOT=${root}" "-DALLOWED=high;low" "-DFILES=${root}/high/c.cpp"
            "-DSTAMP=${WORK}/stamp" -P "${CHECK}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(expected STREQUAL "ok")
    if(NOT status EQUAL 0)
      string(APPEND failures "  ${include}: refused, should pass:\n${err}\n")
    endif()
  elseif(status EQUAL 0)
    string(APPEND failures "  ${include}: passed, should be refused as from '${expected}/'\n")
  elseif(NOT err MATCHES "is from '${expected}/'")
    string(APPEND failures "  ${include}: refused, but not as from '${expected}/':\n${err}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "The include check went wrong:\n${failures}")
endif()
