# The browser build's dependencies, as the targets the desktop build gets from pkg-config and
# find_package, so that engine/ links the same names. tools/web/build.sh makes them first.
set(TRIDROP_WEB_DEPS ${CMAKE_SOURCE_DIR}/build/web-deps)
foreach(built bullet/build-wasm openssl/libcrypto.a)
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

set(bullet ${TRIDROP_WEB_DEPS}/bullet)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET INTERFACE ${bullet}/src)
target_link_libraries(PkgConfig::BULLET INTERFACE
  ${bullet}/build-wasm/src/BulletDynamics/libBulletDynamics.a
  ${bullet}/build-wasm/src/BulletCollision/libBulletCollision.a
  ${bullet}/build-wasm/src/LinearMath/libLinearMath.a)

# OpenSSL's libcrypto built from Debian's source package, with the headers its configuration
# wrote (never the host's /usr/include/openssl, made for another machine).
add_library(OpenSSL::Crypto STATIC IMPORTED)
set_target_properties(OpenSSL::Crypto PROPERTIES
  IMPORTED_LOCATION ${TRIDROP_WEB_DEPS}/openssl/libcrypto.a
  INTERFACE_INCLUDE_DIRECTORIES ${TRIDROP_WEB_DEPS}/openssl/include)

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
