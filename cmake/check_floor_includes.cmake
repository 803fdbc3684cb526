# Fails when a source of a window-free floor includes a GUI header by its
# module path (<QtWidgets/...>, <QtGui/...>), which the include path alone
# would let through. Run by the build before the floor's library is built.
#   cmake -DSOURCE_LIST=file-with-a-list -DSTAMP=file -P check_floor_includes.cmake
file(READ "${SOURCE_LIST}" SOURCES)
foreach(source IN LISTS SOURCES)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](QtWidgets|QtGui|QtOpenGL|QtSvg)")
  if(lines)
    message(FATAL_ERROR "${source} includes a GUI header; this floor must build without one:\n${lines}")
  endif()
endforeach()
file(TOUCH "${STAMP}")
