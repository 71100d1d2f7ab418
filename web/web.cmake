# The browser build (emcmake cmake -S . -B build-web -DTAVORO_HOST_ASSETS=build/assets;
# scripts/build_web.sh does it). The same platform, game and scene sources as the
# desktop's, with the browser's back ends (src/platform/web, src/app/web) in place of
# SDL's. The resources come from the desktop build, whose tools make them; the font
# is cut down to the glyphs the game's texts use. Everything the page needs lands in
# ${CMAKE_BINARY_DIR}/site: any static web server can serve that folder.

if(NOT TAVORO_HOST_ASSETS OR NOT EXISTS ${TAVORO_HOST_ASSETS}/levels)
  message(FATAL_ERROR "TAVORO_HOST_ASSETS must name the desktop build's assets folder (build/assets): "
                      "the browser build packs the resources the desktop's tools make")
endif()
set(site ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${site})

# Header-only libraries from Debian, seen through a folder of their own: the host's
# /usr/include as a whole would hide the browser's C library.
set(host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_include})
foreach(pair "nlohmann:/usr/include/nlohmann" "stb_truetype.h:/usr/include/stb/stb_truetype.h"
             "stb_image.h:/usr/include/stb/stb_image.h")
  string(REPLACE ":" ";" parts ${pair})
  list(GET parts 0 name)
  list(GET parts 1 target)
  if(NOT EXISTS ${target})
    message(FATAL_ERROR "${target} is missing: install the Debian packages of scripts/packages-web.txt")
  endif()
  file(CREATE_LINK ${target} ${host_include}/${name} SYMBOLIC)
endforeach()

set(sources)
foreach(dir platform board game save museum tutorial services ui scene)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND sources ${found})
endforeach()
# The desktop's back ends, and what only its tools and tests use.
list(FILTER sources EXCLUDE REGEX "/platform/(audio/SdlAudio|render/(WindowBackend|SdlKeys|SdlWheel|OffscreenBackend)|resources/PngWriter|services/(LocalRemoteConfig|DesktopServices)|engine/Harness)\\.cpp$")
file(GLOB web_app CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
list(APPEND sources ${web_app} ${CMAKE_SOURCE_DIR}/src/app/GameSetup.cpp ${CMAKE_SOURCE_DIR}/src/app/StartScreen.cpp)

add_executable(engine ${sources})
target_include_directories(engine PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(engine SYSTEM PRIVATE ${CMAKE_SOURCE_DIR}/web/include ${host_include})
# Routines hand over to one another (symmetric transfer), which WebAssembly does with
# tail calls: current browsers all have them (Chrome 112, Firefox 121, Safari 18.2).
target_compile_options(engine PRIVATE -Wno-deprecated-experimental-coroutine -Os -mtail-call)
set_target_properties(engine PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})

# The font: the glyphs of every text in the sources and the catalogues, and printable ASCII.
find_file(TAVORO_FONT_FILE VL-PGothic-Regular.ttf PATHS /usr/share/fonts/truetype/vlgothic NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(HOST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
set(catalogues ${TAVORO_HOST_ASSETS}/levels ${TAVORO_HOST_ASSETS}/levels_bonus ${TAVORO_HOST_ASSETS}/DailyBonus)
set(glyphs ${CMAKE_BINARY_DIR}/glyphs.txt)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/font.ttf
  COMMAND ${HOST_PYTHON} ${CMAKE_SOURCE_DIR}/tools/webfont/glyphs.py ${glyphs} ${text_sources} ${catalogues}
  COMMAND ${PYFTSUBSET} ${TAVORO_FONT_FILE} --unicodes-file=${glyphs} --output-file=${CMAKE_BINARY_DIR}/font.ttf
          --no-hinting --layout-features= --name-IDs=0,1,2,3,4,5,6,13,14 --drop-tables+=GSUB,GPOS,GDEF,kern,vhea,vmtx,DSIG
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/webfont/glyphs.py ${text_sources} ${catalogues} ${TAVORO_FONT_FILE}
  COMMENT "Cutting the font down to the game's glyphs" VERBATIM)
add_custom_target(web_font ALL DEPENDS ${CMAKE_BINARY_DIR}/font.ttf)

# The resources and the font, packed into engine.data (the page loads them into its
# file system).
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${TAVORO_HOST_ASSETS}/*)
list(FILTER asset_files EXCLUDE REGEX "/\\.[^/]*$")
set(packed ${CMAKE_BINARY_DIR}/packed-assets)
add_custom_command(OUTPUT ${packed}/.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${packed}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TAVORO_HOST_ASSETS} ${packed}
  COMMAND find ${packed} -name ".*" -type f -delete
  COMMAND ${CMAKE_COMMAND} -E touch ${packed}/.stamp
  DEPENDS ${asset_files}
  COMMENT "Gathering the resources" VERBATIM)
add_custom_target(web_assets DEPENDS ${packed}/.stamp)
add_dependencies(engine web_assets web_font)

target_link_options(engine PRIVATE -Os -mtail-call
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_tavoro_frame,_tavoro_resize,_tavoro_pointer,_tavoro_wheel,_tavoro_key,_tavoro_hidden,_tavoro_redraw,_tavoro_probe,_tavoro_fetched
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,addRunDependency,removeRunDependency
  "SHELL:--preload-file ${packed}@/assets" "SHELL:--exclude-file ${packed}/.stamp"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/font.ttf@/font.ttf")
set_property(TARGET engine APPEND PROPERTY LINK_DEPENDS ${packed}/.stamp ${CMAKE_BINARY_DIR}/font.ttf)

# The page itself, and the font's licence, which travels with the font.
foreach(file index.html tavoro.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${site}/${file} COPYONLY)
endforeach()
if(EXISTS /usr/share/doc/fonts-vlgothic/copyright)
  configure_file(/usr/share/doc/fonts-vlgothic/copyright ${site}/font-licence.txt COPYONLY)
endif()
