# A Release build on Debian takes Debian's hardening flags from dpkg-buildflags (all of them:
# stack protector, fortified sources, format checks, PIE, read-only relocations bound now)
# and its file prefix map, which keeps the source tree's path out of the binary. Optimisation
# and debug information stay the project's own (-O3, none).
option(CV_DEBIAN_FLAGS "Add dpkg-buildflags' hardening flags to Release builds" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(CV_DEBIAN_FLAGS AND DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT EMSCRIPTEN)
  function(cv_dpkg_flags kind out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?)$")
    list(JOIN flags " " flags)
    set(${out} "${flags}" PARENT_SCOPE)
  endfunction()
  cv_dpkg_flags(CPPFLAGS cppflags)
  cv_dpkg_flags(CFLAGS cflags)
  cv_dpkg_flags(CXXFLAGS cxxflags)
  cv_dpkg_flags(LDFLAGS ldflags)
  # A build folder outside the source tree is kept out of the binary the same way.
  set(buildmap "-ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
  string(APPEND CMAKE_C_FLAGS " ${cppflags} ${cflags} ${buildmap}")
  string(APPEND CMAKE_CXX_FLAGS " ${cppflags} ${cxxflags} ${buildmap}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${ldflags}")
  message(STATUS "Release build with dpkg-buildflags: ${cxxflags} ${cppflags} ${ldflags}")
endif()
