# Fails when a source file of one layer includes a header of a layer it does
# not build on. Run by the build for each library:
#   cmake -DLAYER=name -DROOT=dir -DALLOWED="dir;dir" -DFILES="file;file" -DSTAMP=file -P CheckLayer.cmake
#
# An include is found where the compiler finds it: a quoted one first beside
# the including file ("x.h", "../ui/x.h", "./x.h"), then from the project's
# root ("engine/ui/x.h"); one in angle brackets from the root only. Whatever
# it finds inside the project counts by the folder it lies in, however it
# was written, so a relative path is no way around the layering. What lies
# outside the project (a system or library header) is not the check's
# business, nor is a name found nowhere unless it names a project folder (a
# header of the project that is missing is still from that folder).
cmake_path(SET root NORMALIZE "${ROOT}/")

# The folder, relative to the root, of the project file the include names;
# empty when it names none.
function(project_folder_of include including out)
  set(found "")
  if(include MATCHES "^<(.*)>$")
    set(candidates "${root}${CMAKE_MATCH_1}")
  else()
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" name "${include}")
    get_filename_component(beside "${including}" DIRECTORY)
    set(candidates "${beside}/${name}")
    # Only a path that does not start from the including file's folder is
    # looked for from the root as well.
    if(NOT name MATCHES "^\\.\\.?/")
      list(APPEND candidates "${root}${name}")
    endif()
  endif()
  foreach(candidate IN LISTS candidates)
    cmake_path(SET candidate NORMALIZE "${candidate}")
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      set(found "${candidate}")
      break()
    endif()
  endforeach()
  # Found nowhere: a path with a folder in it still belongs to the project
  # folder it names (a header of the project that is missing).
  if(NOT found AND include MATCHES "/")
    foreach(candidate IN LISTS candidates)
      cmake_path(SET candidate NORMALIZE "${candidate}")
      get_filename_component(folder "${candidate}" DIRECTORY)
      cmake_path(IS_PREFIX root "${folder}/" NORMALIZE inside)
      if(inside AND IS_DIRECTORY "${folder}" AND NOT "${folder}/" STREQUAL "${root}")
        set(found "${candidate}")
        break()
      endif()
    endforeach()
  endif()
  set(folder "")
  if(found)
    cmake_path(IS_PREFIX root "${found}" NORMALIZE inside)
    if(inside)
      file(RELATIVE_PATH relative "${root}" "${found}")
      get_filename_component(folder "${relative}" DIRECTORY)
      # A file at the root itself belongs to no layer.
      if(folder STREQUAL "")
        set(folder ".")
      endif()
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

set(problems "")
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]+\"|<[^>]+>)")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*(\"[^\"]+\"|<[^>]+>).*$" "\\1" include "${line}")
    project_folder_of("${include}" "${file}" folder)
    if(folder STREQUAL "")
      continue()
    endif()
    list(FIND ALLOWED "${folder}" allowed)
    if(allowed EQUAL -1)
      string(APPEND problems "  ${file}: ${include} is from '${folder}/'\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Layer '${LAYER}' may include only from: ${ALLOWED}\n${problems}")
endif()
file(TOUCH "${STAMP}")
