# cmake -DSOURCE_DIR=DIR -P KadrumLayerCheck.cmake: fails when a file of a
# folder includes a file of a folder above its layer. Layers, lowest first:
# the platform; the stand-in modules; the model and jobs; the window kit;
# the windows. The shell on top may include anything and is not scanned;
# nor are tools, tests, benchmarks and fuzz targets.
cmake_minimum_required(VERSION 3.25)

set(model core encyclopedia loading plugins)
set(windows views dialogs options printing)
set(allowed_platform platform)
set(allowed_modules platform modules)
set(allowed_model platform modules ${model})
set(allowed_ui ${allowed_model} ui)
set(allowed_windows ${allowed_ui} ${windows})
set(layer_platform platform)
set(layer_modules modules)
set(layer_model ${model})
set(layer_ui ui)
set(layer_windows ${windows})
set(known platform modules ${model} ui ${windows} shell resources tools tests bench fuzz data)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(faults 0)
foreach(layer platform modules model ui windows)
  foreach(folder IN LISTS layer_${layer})
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
         ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.c)
    foreach(file IN LISTS files)
      file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
      foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/([^\"]*)\".*$" "\\1;\\2" parts "${line}")
        list(GET parts 0 target)
        list(GET parts 1 rest)
        # A path inside the folder's own subfolder ("logic/X.h") is no room.
        if(NOT target IN_LIST known)
          continue()
        endif()
        if(NOT target IN_LIST allowed_${layer})
          message(SEND_ERROR "${file} includes ${target}/${rest}, above its layer")
          math(EXPR faults "${faults} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) reach above their layer")
endif()
message(STATUS "every include stays within its layer")
