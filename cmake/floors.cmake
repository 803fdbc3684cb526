# A floor: one folder built as one static library, which links the floors
# below it and may include headers of those floors only. Every header and
# source of the folder is checked before the library is built, so an
# include across the layers fails the build rather than a review.
#
#   quillorn_floor(NAME target MAY_USE folder... LINKS target... [NO_GUI] SOURCES file...)
#
# MAY_USE lists the folders whose headers the floor may include besides its
# own; NO_GUI also refuses Qt's GUI module headers.
function(quillorn_floor)
  cmake_parse_arguments(F "NO_GUI" "NAME" "MAY_USE;LINKS;SOURCES" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  add_library(${F_NAME} STATIC ${F_SOURCES})
  target_link_libraries(${F_NAME} PUBLIC ${F_LINKS})

  file(GLOB checked CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}_sources.txt)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}_includes_checked.stamp)
  file(WRITE ${list_file} "${checked}")
  set(allowed ${folder} ${F_MAY_USE})
  string(REPLACE ";" "," allowed "${allowed}")
  if(F_NO_GUI)
    set(no_gui ON)
  else()
    set(no_gui OFF)
  endif()
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_LIST=${list_file} -DALLOWED=${allowed} -DNO_GUI=${no_gui}
            -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/check_floor_includes.cmake
    DEPENDS ${checked} ${PROJECT_SOURCE_DIR}/cmake/check_floor_includes.cmake
    COMMENT "Checking the includes of ${folder}/")
  add_custom_target(${F_NAME}_includes DEPENDS ${stamp})
  add_dependencies(${F_NAME} ${F_NAME}_includes)
endfunction()
