# What --version says, how the game finds its content, the install rules and the Debian
# package. Installed, the binary finds its content at CV_CONTENT_FROM_BINARY from its own
# folder (GNUInstallDirs: ${datadir}/cargovane from ${bindir}); a build folder's binary
# finds the source tree's content through a one-line file written beside it, so the binary
# itself holds no path of the source tree.
set(CV_APP_ID example.ferrowind.CargoVane)
set(CV_CONTENT_POINTER cargovane.content)
file(RELATIVE_PATH CV_CONTENT_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/cargovane)

# The version header is written at every build (the commit may have moved), rewritten only on a change.
set(build_info ${CMAKE_BINARY_DIR}/generated/build_info_generated.h)
add_custom_target(cv_build_info
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${build_info} -DVERSION=${PROJECT_VERSION}
    -DBUILD_TYPE=${CMAKE_BUILD_TYPE} -DCONTENT_FROM_BINARY=${CV_CONTENT_FROM_BINARY}
    -DCONTENT_POINTER=${CV_CONTENT_POINTER} -P ${CMAKE_SOURCE_DIR}/cmake/write_build_info.cmake
  BYPRODUCTS ${build_info} VERBATIM)
add_dependencies(cv_app cv_build_info)
target_include_directories(cv_app PRIVATE ${CMAKE_BINARY_DIR}/generated)
file(GENERATE OUTPUT $<TARGET_FILE_DIR:cargovane>/${CV_CONTENT_POINTER} CONTENT "${CMAKE_SOURCE_DIR}/content\n")

# The manual page, made from --help and --version.
find_program(HELP2MAN help2man)
set(man_page ${CMAKE_BINARY_DIR}/cargovane.6.gz)
if(HELP2MAN AND NOT CMAKE_CROSSCOMPILING)
  add_custom_command(OUTPUT ${man_page}
    COMMAND ${HELP2MAN} --no-info --section=6 --manual=Games --source=Cargo\ Vane
      "--name=drive a loaded cargo truck to its destination against the clock"
      --version-string=${PROJECT_VERSION} --output=cargovane.6 $<TARGET_FILE:cargovane>
    COMMAND gzip -9nf cargovane.6
    DEPENDS cargovane WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
  add_custom_target(cv_man_page ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
elseif(NOT CMAKE_CROSSCOMPILING)
  message(WARNING "help2man was not found: no manual page is made or installed (tools/install-deps.sh installs it)")
endif()

install(TARGETS cargovane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/cargovane)
install(FILES packaging/${CV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/${CV_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${CV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${CV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256 512)
  install(FILES packaging/icons/cargovane-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${CV_APP_ID}.png)
endforeach()

# Licences: the game's, and the copyright files of the header-only libraries compiled into the
# binary, taken from the Debian packages the build used (packaging/copyright covers the rest;
# the font's licence is installed beside the font).
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/cargovane)
install(FILES LICENSE packaging/copyright DESTINATION ${doc_dir})
# Debian's layout: the change log compressed, and the one lintian override, with its reason.
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog} COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS packaging/changelog)
add_custom_target(cv_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${doc_dir})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME cargovane)
foreach(library CLI11:libcli11-dev glm:libglm-dev stb:libstb-dev)
  string(REPLACE ":" ";" library ${library})
  list(GET library 0 name)
  list(GET library 1 package)
  if(EXISTS /usr/share/doc/${package}/copyright)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION ${doc_dir} RENAME ${name}.copyright)
  else()
    message(WARNING "no /usr/share/doc/${package}/copyright: the ${name} licence must be added to ${doc_dir} by hand")
  endif()
endforeach()

# cpack -G DEB: the runtime libraries come from dpkg-shlibdeps; the binary is stripped.
set(CPACK_PACKAGE_NAME cargovane)
set(CPACK_PACKAGE_VENDOR "The Cargo Vane developers")
set(CPACK_PACKAGE_CONTACT "The Cargo Vane developers <cargovane@ferrowind.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
Drive a loaded cargo truck through fifteen levels and reach the green gate
before the clock runs out, with the goods still on the bed. The roads grow
harder from gentle lanes to hills, hairpins, bridges, traffic and landmines.]])
set(CPACK_PACKAGE_HOMEPAGE_URL https://ferrowind.example/games)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_GENERATOR DEB)
include(CPack)
