# Included from bench/CMakeLists.txt: a steady frame of the stage with 50, 100 and 300 balls in
# play, and its allocations.
add_executable(bench_stage_balls ${CMAKE_CURRENT_LIST_DIR}/stage_balls.cpp)
target_link_libraries(bench_stage_balls PRIVATE game engine_setup tridrop_allocation_counter
                      benchmark::benchmark_main)

# A frame of the real stage flow on the shipped content: views, gauges and counter updating.
add_executable(bench_stage_flow_frame ${CMAKE_CURRENT_LIST_DIR}/stage_flow_frame.cpp)
target_link_libraries(bench_stage_flow_frame PRIVATE tridrop_content_harness engine_platform_fake
                      tridrop_allocation_counter benchmark::benchmark_main)

# The same busy stage as bench_stage_balls, timed by hand: the browser build runs it too.
add_executable(bench_stage_frame_time ${CMAKE_CURRENT_LIST_DIR}/stage_frame_time.cpp)
target_link_libraries(bench_stage_frame_time PRIVATE game engine_setup)

# The boot on the shipped content: frames to the title's entry, and the pool fill's share.
add_executable(bench_boot_to_title ${CMAKE_CURRENT_LIST_DIR}/boot_to_title.cpp)
target_link_libraries(bench_boot_to_title PRIVATE tridrop_content_harness benchmark::benchmark_main)

# A full frame of autoplayed play with 100 and 300 balls, against bare Bullet on the same bodies.
add_executable(bench_autoplay_frame ${CMAKE_CURRENT_LIST_DIR}/autoplay_frame.cpp)
target_link_libraries(bench_autoplay_frame PRIVATE app_lib game_autoplay tridrop_content_harness PkgConfig::BULLET
                      tridrop_allocation_counter benchmark::benchmark_main)
