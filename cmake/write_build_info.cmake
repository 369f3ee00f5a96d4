# Writes the header the game's --version and first log line come from, at every build, so a
# new commit shows without configuring again. The file is only rewritten when it changes.
# Called with -DSOURCE_DIR= -DOUTPUT= -DVERSION= -DBUILD_TYPE= -DCONTENT_FROM_BINARY= -DCONTENT_POINTER=.
set(COMMIT "")
# A source tarball has no .git (and may be unpacked inside some other checkout).
if(EXISTS "${SOURCE_DIR}/.git")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [[
// Made by cmake/write_build_info.cmake at build time; not kept in the source tree.
#define CV_VERSION "@VERSION@"
#define CV_COMMIT "@COMMIT@"
#define CV_BUILD_TYPE "@BUILD_TYPE@"
#define CV_CONTENT_FROM_BINARY "@CONTENT_FROM_BINARY@"
#define CV_CONTENT_POINTER "@CONTENT_POINTER@"
]] @ONLY)
