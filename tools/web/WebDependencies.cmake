# The browser build's dependencies, as the targets the desktop build gets from pkg-config and
# find_package, so that engine/ links the same names. tools/web/build.sh makes them first.
set(TRIDROP_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps)
foreach(built bullet/build-wasm mbedtls/build-wasm/library/libmbedcrypto.a)
  if(NOT EXISTS ${TRIDROP_WEB_DEPS}/${built})
    message(FATAL_ERROR "No ${built} built for the web in ${TRIDROP_WEB_DEPS}: build with ./dev web")
  endif()
endforeach()

# C++20 as the desktop build has it: the coroutine header, exceptions caught by the frame loop,
# and tail calls, which the tasks' hand-over from one coroutine to the next compiles to (wasm
# tail calls: Chrome 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/include ${TRIDROP_WEB_DEPS}/include)

# The wasm suites run in node (the toolchain's emulator). Debian 12's node (18) refuses tail calls
# unless V8's flag turns them on; newer nodes run them as they are, and may not know the flag.
set(tail_call_probe "process.exit(WebAssembly.validate(new Uint8Array([0,97,115,109,1,0,0,0,1,4,1,96,0,0,3,2,1,0,10,6,1,4,0,18,0,11]))?0:1)")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} -e "${tail_call_probe}"
                  RESULT_VARIABLE tail_calls_plain OUTPUT_QUIET ERROR_QUIET)
  if(NOT tail_calls_plain EQUAL 0)
    execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} --experimental-wasm-return_call -e "${tail_call_probe}"
                    RESULT_VARIABLE tail_calls_flag OUTPUT_QUIET ERROR_QUIET)
    if(NOT tail_calls_flag EQUAL 0)
      message(FATAL_ERROR "${CMAKE_CROSSCOMPILING_EMULATOR} cannot run WebAssembly tail calls, even with "
                          "--experimental-wasm-return_call: the wasm suites need a node that can")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CROSSCOMPILING_EMULATOR} --experimental-wasm-return_call)
  endif()
endif()

set(bullet ${TRIDROP_WEB_DEPS}/bullet)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${bullet}/src)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${bullet}/build-wasm/src/BulletDynamics/libBulletDynamics.a
  ${bullet}/build-wasm/src/BulletCollision/libBulletCollision.a
  ${bullet}/build-wasm/src/LinearMath/libLinearMath.a)

# Mbed TLS's crypto library built from Debian's source package, with the headers of its source
# tree, whose config.h build.sh replaced with ours (the library and its users must agree on it).
add_library(MbedTLS::Crypto STATIC IMPORTED)
set_target_properties(MbedTLS::Crypto PROPERTIES
  IMPORTED_LOCATION ${TRIDROP_WEB_DEPS}/mbedtls/build-wasm/library/libmbedcrypto.a
  INTERFACE_INCLUDE_DIRECTORIES ${TRIDROP_WEB_DEPS}/mbedtls/include)

# OpenGL ES 3.0 is WebGL 2, from emscripten's own library, for every program of the build (set
# here rather than on the target, so it holds however the libraries link it).
add_library(PkgConfig::GLES INTERFACE IMPORTED)
add_link_options(-sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Debian's nlohmann-json headers, staged under web-deps/include.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)

# GoogleTest built from Debian's googletest sources (which name its targets GTest::...).
if(TRIDROP_TESTS)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock gmock_main)
    target_compile_options(${lib} PRIVATE -w)  # third-party code, compiled as it comes
  endforeach()
endif()
