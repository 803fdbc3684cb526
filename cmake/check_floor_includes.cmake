# Fails when a source of a floor includes a header of a folder the floor may
# not use ("batch/..." in text_ops/, say), or, for a window-free floor, a GUI
# header by its module path (<QtWidgets/...>, <QtGui/...>), which the include
# path alone would let through. Run by the build before the floor's library
# is built.
#   cmake -DSOURCE_LIST=file -DALLOWED=folder,... -DNO_GUI=ON|OFF -DSTAMP=file
#         -P check_floor_includes.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${SOURCE_LIST}" SOURCES)
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
foreach(source IN LISTS SOURCES)
  if(NO_GUI)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](QtWidgets|QtGui|QtOpenGL|QtSvg)")
    if(lines)
      message(FATAL_ERROR "${source} includes a GUI header; this floor must build without one:\n${lines}")
    endif()
  endif()
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*" "\\1" folder "${line}")
    if(NOT folder IN_LIST ALLOWED)
      message(FATAL_ERROR "${source} includes a header of ${folder}/, a floor it may not use "
                          "(it may use: ${ALLOWED}):\n${line}")
    endif()
  endforeach()
endforeach()
file(TOUCH "${STAMP}")
