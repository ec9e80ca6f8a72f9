# cmake -DROOT=<repo> -P CheckLayers.cmake: fails when an include breaks the layers: app -> content ->
# game -> engine, one way only; Bullet, SDL, GL, OpenSSL and Mbed TLS headers only in their back ends.
set(THIRD_PARTY "<(SDL|SDL2/|GLES|GL/|EGL|KHR/|btBullet|Bullet|LinearMath|openssl/|mbedtls/)")
set(BACK_ENDS "^engine/(physics|render/gl|platform/sdl|audio/sdl|crypto/openssl|crypto/mbedtls)/|^engine/.*/web/")
# The built-in player (game/autoplay) sits on the game, which never includes it, and reads
# scenes and views only through game/facade.
set(rules
  "engine/" "\"(game|content|app|tests|bench|tools)/"
  "game/" "\"(content|app|tests|bench|tools|game/autoplay)/"
  "game/autoplay/" "\"(content|app|tests|bench|tools|game/(scene|ui|ads|save|sound|effect|debug))/"
  "content/" "\"(app|tests|bench|tools)/"
  "app/" "\"(tests|bench|tools)/")

set(problems "")
file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/engine/*.h ${ROOT}/engine/*.cpp ${ROOT}/game/*.h
     ${ROOT}/game/*.cpp ${ROOT}/content/*.h ${ROOT}/content/*.cpp ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
foreach(file ${files})
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  set(upward "")
  list(LENGTH rules count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET rules ${i} prefix)
    list(GET rules ${j} pattern)
    string(FIND "${file}" "${prefix}" at)
    if(at EQUAL 0)
      set(upward "${pattern}")
    endif()
  endforeach()
  foreach(line ${includes})
    if(upward AND line MATCHES "${upward}")
      string(APPEND problems "\n  ${file}: ${line} (includes what its layer must not)")
    endif()
    if(line MATCHES "${THIRD_PARTY}" AND NOT file MATCHES "${BACK_ENDS}")
      string(APPEND problems "\n  ${file}: ${line} (a library header outside its back end)")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Includes that break the layering:${problems}")
endif()
list(LENGTH files checked)
message(STATUS "${checked} files include one way only")
