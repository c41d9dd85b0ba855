# The browser build: the game compiled to WebAssembly with the libraries that
# scripts/web.sh built into its cache (NUMBRICKS_WEB_PREFIX), and the site
# around it: the page, the packed data, the manifest, the icons and the
# service worker, all in ${CMAKE_BINARY_DIR}/site.

set(NUMBRICKS_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the browser libraries")
if(NOT IS_DIRECTORY "${NUMBRICKS_WEB_PREFIX}/lib")
  message(FATAL_ERROR "NUMBRICKS_WEB_PREFIX must name the browser library cache; scripts/web.sh sets it")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${NUMBRICKS_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${NUMBRICKS_WEB_PREFIX}")

# Small, and whole-program optimised (full LTO: the thin kind does not link
# with this toolchain). The game uses exceptions, which are off by default
# here. The WebAssembly kind: the other kind sends every call that may unwind
# through a frame with destructors out to a JavaScript trampoline and back,
# which took about 40 % of a frame and much of the start.
add_compile_options(-Os -flto -fwasm-exceptions)
add_link_options(-Os -flto -fwasm-exceptions)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)

# The names the desktop build links by, for the static libraries here.
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE SDL2_ttf::SDL2_ttf-static "${NUMBRICKS_WEB_PREFIX}/lib/libfreetype.a")
# Screenshots are the browser's own: of the image library only its header.
add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
target_include_directories(SDL2_image::SDL2_image INTERFACE "${NUMBRICKS_WEB_PREFIX}/include/SDL2")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${NUMBRICKS_WEB_PREFIX}/include")
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE3 INTERFACE "${NUMBRICKS_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SQLITE3 INTERFACE "${NUMBRICKS_WEB_PREFIX}/lib/libsqlite3.a")

set(NUMBRICKS_ICON_DIR "" CACHE PATH "The icons the desktop build drew (its build/icons)")
# The default theme's background, as the desktop build took it from the
# shipped themes: the page's colour while it loads, and the phone's bars
# around an installed game.
set(NUMBRICKS_THEME_COLOR_FILE "" CACHE FILEPATH "The desktop build's content/theme-color.txt")
set(NUMBRICKS_WEB_DIR "${PROJECT_SOURCE_DIR}/web")

# numbricks_browser_site(): the game and its site; called once the app library exists.
function(numbricks_browser_site)
  target_compile_definitions(numbricks_app PRIVATE NUMBRICKS_DATA_FROM_BINARY="share/numbricks"
                             NUMBRICKS_APP_ID="org.numbricks.numbricks")
  set(site "${CMAKE_BINARY_DIR}/site")
  set(packed "${CMAKE_BINARY_DIR}/packed")

  # The packed files: the fonts cut down to what the game draws, the ad settings.
  set(fonts "${packed}/fonts/regular.ttf" "${packed}/fonts/bold.ttf")
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/content/*.cpp ${PROJECT_SOURCE_DIR}/games/*.cpp ${PROJECT_SOURCE_DIR}/hud/*.cpp
       ${PROJECT_SOURCE_DIR}/shell/*.cpp ${PROJECT_SOURCE_DIR}/themepanel/*.cpp ${PROJECT_SOURCE_DIR}/themes/*.cpp
       ${PROJECT_SOURCE_DIR}/progress/*.cpp ${PROJECT_SOURCE_DIR}/engine/*.cpp
       ${PROJECT_SOURCE_DIR}/content/*.h ${PROJECT_SOURCE_DIR}/games/*.h ${PROJECT_SOURCE_DIR}/hud/*.h
       ${PROJECT_SOURCE_DIR}/themes/*.h ${PROJECT_SOURCE_DIR}/shell/*.h ${PROJECT_SOURCE_DIR}/themepanel/*.h)
  add_custom_command(
    OUTPUT ${fonts}
    COMMAND /usr/bin/python3 "${NUMBRICKS_WEB_DIR}/subset_fonts.py" "${packed}/fonts" ${text_sources}
    DEPENDS "${NUMBRICKS_WEB_DIR}/subset_fonts.py" ${text_sources}
    COMMENT "Cutting the fonts down to the glyphs the game draws"
    VERBATIM)
  configure_file("${PROJECT_SOURCE_DIR}/content/ads.json" "${packed}/share/numbricks/ads.json" COPYONLY)

  add_executable(numbricks app/browser_app.cpp)
  target_link_libraries(numbricks PRIVATE numbricks_app)
  set_target_properties(numbricks PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js")
  target_link_options(numbricks PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
    # SDL's renderer draws with plain WebGL 1. Switching on every extension
    # the browser offers, the runtime's default, asks the graphics process
    # about each in turn and waits for every answer: about a fifth of the
    # time to the first frame on a phone-sized canvas.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_numbricks_export_saves,_numbricks_import_saves,_numbricks_scene_dump,_numbricks_wake"
    "-sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8,ccall,FS"
    # SDL's sound device resumes the page's audio at the first touch or key
    # with helpers of the page's runtime that must be linked in by name.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/engine/platform/browser/page_functions.json"
    "--pre-js=${PROJECT_SOURCE_DIR}/engine/platform/browser/storage.js"
    "--preload-file=${packed}@/")
  set_property(TARGET numbricks APPEND PROPERTY LINK_DEPENDS ${fonts}
               "${PROJECT_SOURCE_DIR}/engine/platform/browser/storage.js" "${NUMBRICKS_THEME_COLOR_FILE}")
  # The page, manifest, icons, service worker and gzip copies, after each link
  # and each change of the page's own files.
  set(assembled "${CMAKE_BINARY_DIR}/site-assembled.stamp")
  add_custom_command(
    OUTPUT "${assembled}"
    COMMAND /usr/bin/python3 "${NUMBRICKS_WEB_DIR}/make_site.py" "${site}" "${NUMBRICKS_WEB_DIR}"
            "${NUMBRICKS_ICON_DIR}" "${NUMBRICKS_THEME_COLOR_FILE}"
    COMMAND ${CMAKE_COMMAND} -E touch "${assembled}"
    DEPENDS numbricks "${NUMBRICKS_WEB_DIR}/make_site.py" "${NUMBRICKS_WEB_DIR}/index.html"
            "${NUMBRICKS_WEB_DIR}/service-worker.js" "${NUMBRICKS_THEME_COLOR_FILE}"
    COMMENT "Assembling the site"
    VERBATIM)
  add_custom_target(numbricks_site ALL DEPENDS "${assembled}")
  add_custom_target(numbricks_fonts DEPENDS ${fonts})
  add_dependencies(numbricks numbricks_fonts)
endfunction()
