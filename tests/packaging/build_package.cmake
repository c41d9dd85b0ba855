# Builds the Debian package into an empty PACKAGE_DIR, so that the tests
# find the one package of this build there:
#   cmake -DPACKAGE_DIR=... -DCPACK_CONFIG=.../CPackConfig.cmake -DCPACK=cpack -P build_package.cmake
file(REMOVE_RECURSE "${PACKAGE_DIR}")
file(MAKE_DIRECTORY "${PACKAGE_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${CPACK_CONFIG}" -B "${PACKAGE_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${result}")
endif()
