# The browser build of the game: tridrop.js, tridrop.wasm and tridrop.data (the assets and the
# fonts, packed) beside our own index.html, all in TRIDROP_WEB_OUT (build/web).
set(TRIDROP_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
set(fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${TRIDROP_ROOT}/assets/*)

set_target_properties(tridrop PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TRIDROP_WEB_OUT}
  LINK_DEPENDS "${assets};${fonts}")
# The fonts keep their system paths, so the renderer's defaults hold in the browser too.
# (SHELL: keeps CMake from folding the repeated --preload-file into one.)
set(packed "SHELL:--preload-file ${TRIDROP_ROOT}/assets@/assets")
foreach(font ${fonts})
  list(APPEND packed "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(tridrop PRIVATE ${packed}
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  # Returning from main or ending the frame loop ends the run and tells the page (Module.onExit).
  -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -lidbfs.js)  # the storage folder kept in the browser

# Our own page: emscripten's HTML output step does not work in Debian's package.
add_custom_command(OUTPUT ${TRIDROP_WEB_OUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html
          ${TRIDROP_WEB_OUT}/index.html
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html)
add_custom_target(tridrop_page ALL DEPENDS ${TRIDROP_WEB_OUT}/index.html)
