# Fails when a source file of one layer includes a header of a layer it does
# not build on. Run by the build for each library:
#   cmake -DLAYER=name -DALLOWED="dir;dir" -DFILES="file;file" -DSTAMP=file -P CheckLayer.cmake
# Only the project's own quoted includes of the form "folder/file.h" count.
set(problems "")
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+/[^\"/]+\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)/[^\"/]+\".*$" "\\1" dir "${line}")
    # Relative includes ("../x.h") stay inside the layer.
    if(dir MATCHES "^\\.")
      continue()
    endif()
    list(FIND ALLOWED "${dir}" found)
    if(found EQUAL -1)
      string(APPEND problems "  ${file}: includes from '${dir}/'\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Layer '${LAYER}' may include only from: ${ALLOWED}\n${problems}")
endif()
file(TOUCH "${STAMP}")
