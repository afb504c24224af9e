# The web build's libraries, for the browser: the static archives web/build-libraries made in
# PELMORA_WEB_PREFIX, linked by path under the target names the native build finds, and GoogleTest
# built from Debian's own copy of its source.

set(PELMORA_WEB_PREFIX "" CACHE PATH "Prefix of the libraries built by web/build-libraries")
if(NOT EXISTS "${PELMORA_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "PELMORA_WEB_PREFIX (${PELMORA_WEB_PREFIX}) holds no web libraries: run scripts/web")
endif()

# emcc's JavaScript optimiser runs on node and needs Debian's acorn, found through NODE_PATH.
find_path(PELMORA_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELMORA_NODE_MODULES})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${PELMORA_NODE_MODULES})

# Exceptions work in the browser when the whole program is built with them. The JavaScript written
# inline (EM_ASM) names its arguments $0, $1, ...
add_compile_options(-fexceptions -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

function(pelmora_web_library name archive)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${PELMORA_WEB_PREFIX}/include;${PELMORA_WEB_PREFIX}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${PELMORA_WEB_PREFIX}/lib/${archive};${ARGN}")
endfunction()

pelmora_web_library(pugixml::pugixml libpugixml.a)
pelmora_web_library(SQLite::SQLite3 libsqlite3.a)
pelmora_web_library(SDL2::SDL2 libSDL2.a)
pelmora_web_library(PNG::PNG libpng16.a "${PELMORA_WEB_PREFIX}/lib/libz.a")
pelmora_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2 "${PELMORA_WEB_PREFIX}/lib/libpng16.a"
  "${PELMORA_WEB_PREFIX}/lib/libz.a")
pelmora_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2::SDL2 "${PELMORA_WEB_PREFIX}/lib/libharfbuzz.a"
  "${PELMORA_WEB_PREFIX}/lib/libfreetype.a")
pelmora_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
# SDL's audio and timers call the JavaScript helpers listed in web/sdl-helpers.txt.
target_link_options(SDL2::SDL2 INTERFACE "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/sdl-helpers.txt")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL) # the web game runs on one thread

if(PELMORA_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()

# The tests, compiled to WebAssembly, run under node on the machine's own files, with the environment
# CTest gives them (node 20's own fetch would try to fetch the .wasm file instead of reading it).
# Those that start a program (support/RunCommand.h, directly or through ScriptRun.h), watch the game
# end in a death test, or talk to the desktop's session bus (dbus/dbus.h) cannot, and stay native only.
find_program(PELMORA_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELMORA_NODE} --no-experimental-fetch)

function(pelmora_web_test_sources list)
  set(kept)
  foreach(source ${${list}})
    file(STRINGS ${source} native REGEX "support/RunCommand.h|ScriptRun.h|(EXPECT|ASSERT)_(EXIT|DEATH)|dbus/dbus.h")
    if(NOT native)
      list(APPEND kept ${source})
    endif()
  endforeach()
  set(${list} ${kept} PARENT_SCOPE)
endfunction()

function(pelmora_web_test target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -lnodefs.js -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node-environment.js")
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/node-environment.js)
endfunction()
