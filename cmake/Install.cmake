# Installing the game as a desktop program: the binary in bin/, what it reads
# at run time under share/numbricks/ (found from the binary's own directory,
# so an installed tree works wherever it is unpacked), and what a desktop
# needs to offer it: a desktop entry, icons drawn from the game's own brick,
# AppStream metainfo and a manual page. The build tree keeps its shipped
# files in content/ beside the executable and runs as it is.

include(GNUInstallDirs)

# One id for the desktop entry, the metainfo, the icon and the window's class.
set(NUMBRICKS_APP_ID "org.numbricks.numbricks")
set(NUMBRICKS_HOMEPAGE "https://numbricks.org" CACHE STRING "The game's home page, named in the metainfo and the package")
set(NUMBRICKS_SCREENSHOT_URL "${NUMBRICKS_HOMEPAGE}/screenshots" CACHE STRING
    "Where the pictures of docs/ are published, for the metainfo's screenshots")
# The day this version was released; moves with the project's version.
set(NUMBRICKS_RELEASE_DATE "2026-12-23")
set(NUMBRICKS_ICON_SIZES 16 32 48 64 128 256 512)
set(NUMBRICKS_WINDOW_ICON_SIZE 64)

set(NUMBRICKS_DATA_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/numbricks")
file(RELATIVE_PATH NUMBRICKS_DATA_FROM_BINARY "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/numbricks")
target_compile_definitions(numbricks_app PRIVATE NUMBRICKS_DATA_FROM_BINARY="${NUMBRICKS_DATA_FROM_BINARY}"
                           NUMBRICKS_APP_ID="${NUMBRICKS_APP_ID}")

# ---------------------------------------------------------------- icons
# Drawn at build time by the game's own painter, each size for itself.
add_executable(numbricks_make_icons packaging/make_icons.cpp)
target_link_libraries(numbricks_make_icons PRIVATE numbricks_content numbricks_sdl SDL2_image::SDL2_image)

set(NUMBRICKS_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(NUMBRICKS_WINDOW_ICON "${CMAKE_BINARY_DIR}/content/window-icon.bmp")
set(icon_arguments ${NUMBRICKS_WINDOW_ICON_SIZE} "${NUMBRICKS_WINDOW_ICON}")
set(icon_files "${NUMBRICKS_WINDOW_ICON}")
foreach(size IN LISTS NUMBRICKS_ICON_SIZES)
  list(APPEND icon_arguments ${size} "${NUMBRICKS_ICON_DIR}/${size}.png")
  list(APPEND icon_files "${NUMBRICKS_ICON_DIR}/${size}.png")
endforeach()
# A sanitizer build runs the drawing under the sanitizers too, with the
# tests' list of the system libraries' own leaks.
set(icon_environment "")
if(NUMBRICKS_SANITIZE)
  set(icon_environment ${CMAKE_COMMAND} -E env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp")
endif()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${NUMBRICKS_ICON_DIR}" "${CMAKE_BINARY_DIR}/content"
  COMMAND ${icon_environment} $<TARGET_FILE:numbricks_make_icons> ${icon_arguments}
  DEPENDS numbricks_make_icons
  COMMENT "Drawing the application icons"
  VERBATIM)
add_custom_target(numbricks_icons ALL DEPENDS ${icon_files})

# The default theme's background, for the browser build's page and manifest.
add_executable(numbricks_theme_color packaging/theme_color.cpp)
target_link_libraries(numbricks_theme_color PRIVATE numbricks_content)
set(NUMBRICKS_THEME_COLOR_FILE "${CMAKE_BINARY_DIR}/content/theme-color.txt")
add_custom_command(
  OUTPUT "${NUMBRICKS_THEME_COLOR_FILE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/content"
  COMMAND ${icon_environment} $<TARGET_FILE:numbricks_theme_color> "${NUMBRICKS_THEME_COLOR_FILE}"
  DEPENDS numbricks_theme_color
  COMMENT "Taking the default theme's colour"
  VERBATIM)
add_custom_target(numbricks_theme_color_file ALL DEPENDS "${NUMBRICKS_THEME_COLOR_FILE}")
# The game in the build tree shows its window icon too.
add_dependencies(numbricks numbricks_icons)

# ---------------------------------------------------------------- texts
# Made at configure time from packaging/; the validators in the tests read
# these very files.
set(NUMBRICKS_PACKAGING_DIR "${CMAKE_BINARY_DIR}/packaging")
set(NUMBRICKS_DESKTOP_FILE "${NUMBRICKS_PACKAGING_DIR}/${NUMBRICKS_APP_ID}.desktop")
set(NUMBRICKS_METAINFO_FILE "${NUMBRICKS_PACKAGING_DIR}/${NUMBRICKS_APP_ID}.metainfo.xml")
set(NUMBRICKS_MANUAL_PAGE "${NUMBRICKS_PACKAGING_DIR}/numbricks.6")
# The manual names the shipped files where the package puts them.
set(NUMBRICKS_PACKAGE_PREFIX "/usr")
set(NUMBRICKS_PACKAGE_DATA_DIR "${NUMBRICKS_PACKAGE_PREFIX}/${NUMBRICKS_DATA_INSTALL_DIR}")
configure_file(packaging/desktop-entry.desktop.in "${NUMBRICKS_DESKTOP_FILE}" @ONLY)
configure_file(packaging/metainfo.xml.in "${NUMBRICKS_METAINFO_FILE}" @ONLY)
# The manual page tells each game's own keys from the game catalogue: its
# template is filled in here, the keys at build time by a writer that reads
# the catalogue.
set(NUMBRICKS_MANUAL_TEMPLATE "${NUMBRICKS_PACKAGING_DIR}/numbricks.6.template")
configure_file(packaging/numbricks.6.in "${NUMBRICKS_MANUAL_TEMPLATE}" @ONLY)
add_executable(numbricks_manual_page packaging/manual_page.cpp)
target_link_libraries(numbricks_manual_page PRIVATE numbricks_content)
# Manual pages are installed compressed: at the best level, and without a
# time stamp, so the same page makes the same file.
find_program(NUMBRICKS_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT "${NUMBRICKS_MANUAL_PAGE}" "${NUMBRICKS_MANUAL_PAGE}.gz"
  COMMAND ${icon_environment} $<TARGET_FILE:numbricks_manual_page> "${NUMBRICKS_MANUAL_TEMPLATE}"
          "${NUMBRICKS_MANUAL_PAGE}"
  COMMAND "${NUMBRICKS_GZIP}" -9nkf "${NUMBRICKS_MANUAL_PAGE}"
  DEPENDS numbricks_manual_page "${NUMBRICKS_MANUAL_TEMPLATE}"
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(numbricks_manual ALL DEPENDS "${NUMBRICKS_MANUAL_PAGE}" "${NUMBRICKS_MANUAL_PAGE}.gz")

# ---------------------------------------------------------------- install rules
install(TARGETS numbricks RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES content/ads.json "${NUMBRICKS_WINDOW_ICON}" DESTINATION "${NUMBRICKS_DATA_INSTALL_DIR}")
install(FILES "${NUMBRICKS_DESKTOP_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${NUMBRICKS_METAINFO_FILE}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${NUMBRICKS_MANUAL_PAGE}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
foreach(size IN LISTS NUMBRICKS_ICON_SIZES)
  install(FILES "${NUMBRICKS_ICON_DIR}/${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${NUMBRICKS_APP_ID}.png")
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
if(NUMBRICKS_TESTS)
  add_subdirectory(tests/packaging)
endif()
