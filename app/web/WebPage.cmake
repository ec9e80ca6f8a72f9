# The browser build of the game: tridrop.js, tridrop.wasm and tridrop.data (the assets and the
# fonts, packed) beside our own page, its service worker, manifest and icons in TRIDROP_WEB_OUT.
set(TRIDROP_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
set(TRIDROP_WEB_ICONS ${TRIDROP_ROOT}/packaging/icons CACHE PATH "The application icons the page's come from")
find_program(NODE_EXECUTABLE node REQUIRED)
find_program(PYFTSUBSET pyftsubset)
if(NOT PYFTSUBSET)
  message(FATAL_ERROR "pyftsubset not found: the page's fonts are cut from Debian's fonttools package (./dev web installs it)")
endif()
file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${TRIDROP_ROOT}/assets/*)

# The two DejaVu fonts cut to the characters the game can draw (tools/web/font-characters.mjs
# says which). No hinting: the renderer does not read it. The names table stays whole, with the
# fonts' copyright and licence.
set(dejavu /usr/share/fonts/truetype/dejavu)
set(font_names DejaVuSans DejaVuSans-Bold)
set(font_dir ${CMAKE_CURRENT_BINARY_DIR}/web-fonts)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS
  ${TRIDROP_ROOT}/app/*.cpp ${TRIDROP_ROOT}/app/*.h ${TRIDROP_ROOT}/content/*.cpp ${TRIDROP_ROOT}/content/*.h
  ${TRIDROP_ROOT}/game/*.cpp ${TRIDROP_ROOT}/game/*.h ${TRIDROP_ROOT}/engine/*.cpp ${TRIDROP_ROOT}/engine/*.h
  ${TRIDROP_ROOT}/assets/*.json ${TRIDROP_ROOT}/assets/*.txt)
set(characters ${font_dir}/characters.txt)
add_custom_command(OUTPUT ${characters}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
  COMMAND ${NODE_EXECUTABLE} ${TRIDROP_ROOT}/tools/web/font-characters.mjs ${characters}
          ${TRIDROP_ROOT}/app ${TRIDROP_ROOT}/content ${TRIDROP_ROOT}/game ${TRIDROP_ROOT}/engine ${TRIDROP_ROOT}/assets
  DEPENDS ${text_sources} ${TRIDROP_ROOT}/tools/web/font-characters.mjs
  COMMENT "Collecting the characters the game can draw" VERBATIM)
set(subset_fonts)
set(packed)
foreach(name ${font_names})
  set(subset ${font_dir}/${name}.ttf)
  add_custom_command(OUTPUT ${subset}
    COMMAND ${PYFTSUBSET} ${dejavu}/${name}.ttf --unicodes-file=${characters} --output-file=${subset}
            --no-hinting --notdef-outline --layout-features=* --drop-tables+=MATH,GSUB,FFTM
            --name-IDs=* --name-languages=* --name-legacy
    DEPENDS ${characters} ${dejavu}/${name}.ttf
    COMMENT "Cutting ${name} to the game's characters" VERBATIM)
  list(APPEND subset_fonts ${subset})
  # The fonts keep their system paths, so the renderer's defaults hold in the browser too.
  # (SHELL: keeps CMake from folding the repeated --preload-file into one.)
  list(APPEND packed "SHELL:--preload-file ${subset}@${dejavu}/${name}.ttf")
endforeach()
add_custom_target(tridrop_web_fonts DEPENDS ${subset_fonts})
add_dependencies(tridrop tridrop_web_fonts)
# The back ends' test page compares them with the whole fonts.
set_property(GLOBAL PROPERTY TRIDROP_WEB_FONT_DIR ${font_dir})

set_target_properties(tridrop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TRIDROP_WEB_OUT}
  LINK_DEPENDS "${assets};${subset_fonts}")
target_link_options(tridrop PRIVATE "SHELL:--preload-file ${TRIDROP_ROOT}/assets@/assets" ${packed}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  # Returning from main or ending the frame loop ends the run and tells the page (Module.onExit).
  -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -lidbfs.js)  # the storage folder kept in the browser

# Our own page (emscripten's HTML output step does not work in Debian's package), stamped with the
# build's hash and file sizes, with the rest of what a phone installs, and compressed.
set(page_sources ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${CMAKE_CURRENT_SOURCE_DIR}/web/sw.js
  ${CMAKE_CURRENT_SOURCE_DIR}/web/manifest.webmanifest)
foreach(size 16 32 48 180 192 512)
  list(APPEND icons ${TRIDROP_WEB_ICONS}/tridrop-${size}.png)
endforeach()
list(APPEND icons ${TRIDROP_WEB_ICONS}/tridrop-maskable-192.png ${TRIDROP_WEB_ICONS}/tridrop-maskable-512.png)
add_custom_command(OUTPUT ${TRIDROP_WEB_OUT}/sw.js ${TRIDROP_WEB_OUT}/index.html
  COMMAND ${NODE_EXECUTABLE} ${TRIDROP_ROOT}/tools/web/pack.mjs ${TRIDROP_WEB_OUT} ${CMAKE_CURRENT_SOURCE_DIR}/web
          ${TRIDROP_WEB_ICONS}
  DEPENDS tridrop ${page_sources} ${icons} ${TRIDROP_ROOT}/tools/web/pack.mjs
  COMMENT "Packing the page" VERBATIM)
add_custom_target(tridrop_page ALL DEPENDS ${TRIDROP_WEB_OUT}/sw.js)
