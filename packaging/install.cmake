# ---------------------------------------------------------------------------
# Installation and packaging
#
# The program and everything it finds beside itself go to one folder,
# lib/quillorn/ of the prefix; bin/quillorn is a relative symbolic link to it
# (Qt finds the program's folder through /proc/self/exe, so the link does not
# move it). A desktop entry, the icon and the AppStream metainfo go where a
# Linux desktop looks for them. Tests and benchmarks are not installed.
# ---------------------------------------------------------------------------
set(QUILLORN_APP_ID example.quillorn.Quillorn)
set(QUILLORN_PROGRAM_DIR lib/quillorn)

install(TARGETS quillorn RUNTIME DESTINATION ${QUILLORN_PROGRAM_DIR})
foreach(file IN LISTS QUILLORN_BESIDE_PROGRAM)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    install(FILES ${file} DESTINATION ${QUILLORN_PROGRAM_DIR})
  endif()
endforeach()
install(FILES ${QUILLORN_SAMPLES} DESTINATION ${QUILLORN_PROGRAM_DIR}/Samples)

# The launcher: made once in the build folder, installed as a link.
set(QUILLORN_LAUNCHER ${CMAKE_CURRENT_BINARY_DIR}/launcher/quillorn)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/launcher)
file(CREATE_LINK ../${QUILLORN_PROGRAM_DIR}/quillorn ${QUILLORN_LAUNCHER} SYMBOLIC)
install(FILES ${QUILLORN_LAUNCHER} DESTINATION bin)

install(FILES packaging/${QUILLORN_APP_ID}.desktop DESTINATION share/applications)
install(FILES resources/quillorn.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${QUILLORN_APP_ID}.svg)
install(FILES packaging/${QUILLORN_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES LICENSE DESTINATION share/doc/quillorn RENAME copyright)

# A .deb for Debian 12 and later: `cmake --build build --target package` or
# `cd build && cpack -G DEB`. dpkg-shlibdeps (dpkg-dev) finds the libraries the
# program links; the Qt plugins it loads at run time are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillorn)
set(CPACK_PACKAGE_VENDOR "Quillorn developers")
set(CPACK_PACKAGE_CONTACT "Quillorn developers <support@quillorn.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Add text to many text files in one run")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillorn adds text to many text files in one run: at the beginning or the end of each line, at the beginning of the first line, before or after every occurrence of a text, or in place of a text found. Every file is read whole, changed and written to an output folder.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillorn developers <support@quillorn.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.quillorn.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libqt6svg6 draws the icon, qt6-qpa-plugins holds the xcb platform plugin,
# fonts-liberation gives the metric twin of the window's Arial.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
