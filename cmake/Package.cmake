# The Debian package, made with CPack from the install rules:
#   cmake --build --preset default --target package
# Its library dependencies are read from the binary (dpkg-shlibdeps); the
# font the game is drawn with is named here, since nothing links it.

set(NUMBRICKS_PACKAGE_CONTACT "The Numbricks developers <maintainers@numbricks.org>" CACHE STRING
    "The package's maintainer")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numbricks)
set(CPACK_PACKAGE_VENDOR "The Numbricks developers")
set(CPACK_PACKAGE_CONTACT "${NUMBRICKS_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${NUMBRICKS_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number-brick puzzle games behind one carousel")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Move and merge numbered bricks on square and hexagonal boards. Equal"
  "numbers that come together merge into a larger one; every game keeps its"
  "board, score and top score between runs, and coins earned while playing"
  "buy colour themes.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${NUMBRICKS_PACKAGE_PREFIX}")
# The debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Loaded only when a script takes a screenshot, and only when the usual font
# files are missing.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libsdl2-image-2.0-0, libfontconfig1")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
