# The browser build (emcmake cmake -DCV_WEB_DEPS=...; tools/web.sh does it): the libraries come from
# folders built with Emscripten from Debian's source packages, under the target names the desktop's
# pkg-config ones have, so the rooms link them alike. OpenAL and WebGL 2 come with Emscripten.
# Nothing found is cached: another CV_WEB_DEPS (a library built anew) is found again.
set(CV_WEB_DEPS "" CACHE STRING "folders (lib/, include/) of the libraries built for the browser")
if(NOT CV_WEB_DEPS)
  message(FATAL_ERROR "The browser build needs CV_WEB_DEPS; build it with tools/web.sh")
endif()
set(cv_web_search PATHS ${CV_WEB_DEPS} PATH_SUFFIXES include include/SDL2 include/bullet lib stb
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH NO_CACHE)

# cv_web_target(TARGET [HEADER file] [LIBS lib...]): an imported target of the folder holding the
# header and of static libraries, each found in CV_WEB_DEPS.
function(cv_web_target target)
  cmake_parse_arguments(WEB "" "HEADER" "LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  if(WEB_HEADER)
    find_path(dir_${target} ${WEB_HEADER} ${cv_web_search})
    if(NOT dir_${target})
      message(FATAL_ERROR "${WEB_HEADER} is in none of CV_WEB_DEPS (${CV_WEB_DEPS}); run tools/web.sh")
    endif()
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dir_${target}}")
  endif()
  foreach(lib ${WEB_LIBS})
    find_file(file_${lib} ${lib} ${cv_web_search})
    if(NOT file_${lib})
      message(FATAL_ERROR "${lib} is in none of CV_WEB_DEPS (${CV_WEB_DEPS}); run tools/web.sh")
    endif()
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES "${file_${lib}}")
  endforeach()
endfunction()

cv_web_target(PkgConfig::SDL2 HEADER SDL.h LIBS libSDL2.a)
cv_web_target(PkgConfig::BULLET HEADER btBulletDynamicsCommon.h LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
cv_web_target(PkgConfig::YAMLCPP HEADER yaml-cpp/yaml.h LIBS libyaml-cpp.a)
cv_web_target(PkgConfig::SQLITE HEADER sqlite3.h LIBS libsqlite3.a)
cv_web_target(CLI11::CLI11 HEADER CLI/CLI.hpp)
cv_web_target(PkgConfig::OPENAL)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_LINK_LIBRARIES "-lopenal")
# The desktop's GL loader and sound driver have no part here.
cv_web_target(PkgConfig::EPOXY)
cv_web_target(PkgConfig::ALSA)
find_path(STB_INCLUDE_DIR stb_truetype.h ${cv_web_search} REQUIRED)
find_path(GLM_INCLUDE_DIR glm/glm.hpp ${cv_web_search} REQUIRED)

# No more than -O2 (and no LTO): the build must stay quick on a small CI machine.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")

# Exceptions are caught in every library and in the game alike (yaml-cpp throws), with
# WebAssembly's own exception handling: Emscripten's older JavaScript-based kind sends every call
# that may throw through JavaScript, which costs the game logic about a third of its speed.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
add_compile_definitions(CV_GLES)
# clang 14 takes C++20 coroutines only through std::experimental (engine/core/coroutine.h), and says so.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# cv_web_page(TARGET): the game as a web page: TARGET.js, .wasm and .data (the content, preloaded
# at /content) beside the page's own files from web/.
function(cv_web_page target)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  file(GLOB page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js ${CMAKE_SOURCE_DIR}/web/*.css)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS,ccall -lidbfs.js
    --preload-file ${CMAKE_SOURCE_DIR}/content@/content)
  set_target_properties(${target} PROPERTIES LINK_DEPENDS "${content}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} $<TARGET_FILE_DIR:${target}>
    COMMENT "The web page beside the game")
endfunction()
