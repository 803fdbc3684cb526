# ---------------------------------------------------------------------------
# Installation and packaging
#
# The program and what it finds beside itself go to one folder,
# <libdir>/quillorn; <bindir>/quillorn is a relative symbolic link to it (Qt
# finds the program's folder through /proc/self/exe, so the link does not
# move it). The example files are architecture-independent data and go to
# <datadir>/quillorn/Samples, with a link named Samples in the program's
# folder, where the program looks for them. A desktop entry, the icon, the
# AppStream metainfo, the manual page and the changelog go where a Linux
# desktop and Debian look for them. Tests and benchmarks are not installed.
# ---------------------------------------------------------------------------
include(GNUInstallDirs)

set(QUILLORN_APP_ID example.quillorn.Quillorn)
set(QUILLORN_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/quillorn)
set(QUILLORN_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quillorn)
set(QUILLORN_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillorn)

install(TARGETS quillorn RUNTIME DESTINATION ${QUILLORN_PROGRAM_DIR})
foreach(file IN LISTS QUILLORN_BESIDE_PROGRAM)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    install(FILES ${file} DESTINATION ${QUILLORN_PROGRAM_DIR})
  endif()
endforeach()
install(FILES ${QUILLORN_SAMPLES} DESTINATION ${QUILLORN_DATA_DIR}/Samples)

# Relative symbolic links, made once in the build folder and installed as
# they are, so the installed tree can be moved or unpacked anywhere.
set(QUILLORN_LINKS ${CMAKE_CURRENT_BINARY_DIR}/install-links)
function(quillorn_install_link link_dir link_name target)
  file(RELATIVE_PATH relative /${link_dir} /${target})
  file(MAKE_DIRECTORY ${QUILLORN_LINKS}/${link_dir})
  file(CREATE_LINK ${relative} ${QUILLORN_LINKS}/${link_dir}/${link_name} SYMBOLIC)
  install(FILES ${QUILLORN_LINKS}/${link_dir}/${link_name} DESTINATION ${link_dir})
endfunction()
quillorn_install_link(${CMAKE_INSTALL_BINDIR} quillorn ${QUILLORN_PROGRAM_DIR}/quillorn)
quillorn_install_link(${QUILLORN_PROGRAM_DIR} Samples ${QUILLORN_DATA_DIR}/Samples)

install(FILES packaging/${QUILLORN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/quillorn.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUILLORN_APP_ID}.svg)
install(FILES packaging/${QUILLORN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES LICENSE DESTINATION ${QUILLORN_DOC_DIR} RENAME copyright)

# Debian keeps manual pages and changelogs compressed with gzip at its best
# level and without a name or time stamp (-n), so that the same source always
# gives the same package.
set(QUILLORN_GZIPPED ${CMAKE_CURRENT_BINARY_DIR}/gzipped)
function(quillorn_gzip source name)
  set(output ${QUILLORN_GZIPPED}/${name}.gz)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLORN_GZIPPED}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${QUILLORN_GZIPPED}/${name}
    COMMAND gzip -9nf ${QUILLORN_GZIPPED}/${name}
    DEPENDS ${source} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY QUILLORN_GZIPPED_FILES ${output})
endfunction()
quillorn_gzip(packaging/quillorn.1 quillorn.1)
# A package whose version has no Debian revision is a native one: its
# changelog is changelog.gz.
quillorn_gzip(packaging/changelog changelog)
get_property(gzipped GLOBAL PROPERTY QUILLORN_GZIPPED_FILES)
add_custom_target(quillorn_gzipped ALL DEPENDS ${gzipped})
install(FILES ${QUILLORN_GZIPPED}/quillorn.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QUILLORN_GZIPPED}/changelog.gz DESTINATION ${QUILLORN_DOC_DIR})

# A .deb for Debian 12 and later: `cmake --build build --target package` or
# `cd build && cpack -G DEB`. dpkg-shlibdeps (dpkg-dev) finds the libraries the
# program links, and needs the `file` program; the Qt plugins it loads at run
# time are named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillorn)
set(CPACK_PACKAGE_VENDOR "Quillorn developers")
set(CPACK_PACKAGE_CONTACT "Quillorn developers <support@quillorn.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Add text to many text files in one run")
# Wrapped to 80 columns as the control file's extended description wants it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quillorn adds text to many text files in one run: at the beginning or the"
  "end of each line, at the beginning of the first line, before or after every"
  "occurrence of a text, or in place of a text found. Every file is read whole,"
  "changed and written to an output folder."
  "."
  "Files are collected in a window (file dialog, drag and drop, a recursive"
  "folder scan) or given on the command line, where a batch mode runs without"
  "a window or display.")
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
