# The browser build's one benchmark: bench_stage_frame_time in a page of its own, build/web-bench,
# which bench/web/run.mjs loads in headless Chromium.
set(TRIDROP_WEB_BENCH_OUT ${CMAKE_SOURCE_DIR}/build/web-bench CACHE PATH "Where the bench page is written")
add_executable(stage_frame_time ${CMAKE_CURRENT_LIST_DIR}/../stage_frame_time.cpp)
target_link_libraries(stage_frame_time PRIVATE game engine_setup)
set_target_properties(stage_frame_time PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TRIDROP_WEB_BENCH_OUT})
target_link_options(stage_frame_time PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
  "SHELL:--preload-file ${TRIDROP_ROOT}/assets@/assets")
add_custom_command(OUTPUT ${TRIDROP_WEB_BENCH_OUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_DIR}/index.html ${TRIDROP_WEB_BENCH_OUT}/index.html
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/index.html)
add_custom_target(stage_frame_time_page ALL DEPENDS ${TRIDROP_WEB_BENCH_OUT}/index.html)
