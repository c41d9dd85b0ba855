# numbricks_test_build(TARGET [ALONE file...])
#
# How a test executable compiles. Test code needs no optimisation and little
# debug information, and every test file parses the same heavy headers:
# those are precompiled once. The files are then compiled eight at a time,
# as one translation unit: the files of a folder share their fixtures and
# the game's headers, whose templates (and, under the sanitizers, their
# instrumentation) were otherwise compiled again for every file. That takes
# nearly half the compile time off the suites, and more under the
# sanitizers; what each test checks is unchanged.
#
# A test file whose helpers carry the same names as a neighbour's in its
# batch is compiled ALONE (paths relative to the calling folder); a new file
# that clashes with its batch shows as a redefinition or an ambiguous call.
set(NUMBRICKS_TEST_BATCH_SIZE 8)
set(NUMBRICKS_TEST_PRECOMPILED <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> <functional> <map> <memory>
    <string> <vector>)

function(numbricks_test_build target)
  cmake_parse_arguments(T "" "" "ALONE" ${ARGN})
  if(NUMBRICKS_SANITIZE)
    target_compile_options(${target} PRIVATE -g1)
  else()
    target_compile_options(${target} PRIVATE -O1 -g1)
  endif()
  target_precompile_headers(${target} PRIVATE ${NUMBRICKS_TEST_PRECOMPILED})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${NUMBRICKS_TEST_BATCH_SIZE})
  if(T_ALONE)
    set_source_files_properties(${T_ALONE} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
