# kadrum_add_folders(dir...): adds each sub-folder of the current source folder
# that has a CMakeLists.txt, in the order given; missing folders are skipped, so
# a new folder joins the build by getting its own CMakeLists.txt.
# KADRUM_FOLDER_OPTIONS (EXCLUDE_FROM_ALL in the fuzz build) goes to each.
function(kadrum_add_folders)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir} ${KADRUM_FOLDER_OPTIONS})
    endif()
  endforeach()
endfunction()

# kadrum_add_all_folders(): adds every sub-folder with a CMakeLists.txt, in name order.
function(kadrum_add_all_folders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(dir IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir} ${KADRUM_FOLDER_OPTIONS})
    endif()
  endforeach()
endfunction()

# kadrum_library(NAME [LINK lib...]): a static library of every .cpp file of the
# current folder.
function(kadrum_library name)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
endfunction()
