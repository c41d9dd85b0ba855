# numbricks_layer(NAME DIRS dir... [DEPS layer...] [LINK target...] [EXCLUDE file...])
#
# One library from the sources of its folders. It links the layers it builds on
# and may include headers only from its own folders and theirs: a check run
# before the library compiles fails the build on any other include.
function(numbricks_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS;LINK;EXCLUDE" ${ARGN})
  set(sources "")
  set(files "")
  foreach(dir IN LISTS L_DIRS)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    file(GLOB dir_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    foreach(excluded IN LISTS L_EXCLUDE)
      list(FILTER dir_sources EXCLUDE REGEX "/${excluded}$")
    endforeach()
    list(APPEND sources ${dir_sources})
    list(APPEND files ${dir_sources} ${dir_headers})
  endforeach()

  set(allowed ${L_DIRS})
  foreach(dep IN LISTS L_DEPS)
    get_property(dep_dirs GLOBAL PROPERTY NUMBRICKS_LAYER_DIRS_${dep})
    list(APPEND allowed ${dep_dirs})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY NUMBRICKS_LAYER_DIRS_${name} ${allowed})
  set_property(GLOBAL APPEND PROPERTY NUMBRICKS_LAYERS ${name})

  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} ${scope} ${L_DEPS} ${L_LINK})

  set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} -DROOT=${PROJECT_SOURCE_DIR} "-DALLOWED=${allowed}" "-DFILES=${files}" -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayer.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckLayer.cmake
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${name}_layer_check ALL DEPENDS ${stamp})
  if(sources)
    add_dependencies(${name} ${name}_layer_check)
  endif()
endfunction()
