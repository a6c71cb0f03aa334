# cmake -DBUILD_DIR=... -DPREFIX=... -P KadrumInstallCheck.cmake: installs the
# build into a fresh prefix and checks what a desktop needs of it: the
# program with its data folder beside it, the menu entry that starts the
# installed program with its name and icon (valid, when the validator is
# there), and the icon in the theme's sizes.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

foreach(file bin/kadrum share/kadrum/Kadrum.krn share/kadrum/Kadrum.cta share/kadrum/Libs/loader.dll
             share/kadrum/Export/html.kdx share/applications/kadrum.desktop)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(READ ${PREFIX}/share/applications/kadrum.desktop entry)
foreach(line "Name=Kadrum" "Exec=${PREFIX}/bin/kadrum %f" "Icon=kadrum" "StartupWMClass=Kadrum")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the menu entry lacks the line ${line}:\n${entry}")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/kadrum.desktop
                  RESULT_VARIABLE invalid OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(invalid OR NOT said STREQUAL "")
    message(FATAL_ERROR "the menu entry is not valid: ${said}")
  endif()
endif()

# A PNG of its size: the signature, then the width and height of its header.
foreach(size 16 22 24 32 48 64 128 256)
  set(icon ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kadrum.png)
  if(NOT EXISTS ${icon})
    message(FATAL_ERROR "no icon of ${size} pixels")
  endif()
  file(READ ${icon} head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 32 16 dimensions)
  math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  math(EXPR padding "8 - ${length}")
  string(REPEAT "0" ${padding} zeros)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL "${zeros}${digits}${zeros}${digits}")
    message(FATAL_ERROR "the icon of ${size} pixels is not a PNG of that size: ${head}")
  endif()
endforeach()
message(STATUS "installed into ${PREFIX}")
