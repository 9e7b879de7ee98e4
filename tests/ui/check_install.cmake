# Installs the build into a fresh folder and checks that the desktop gets the program, its
# menu entry, its icons and its software-centre entry where it looks for them.
#   cmake -DBUILD_DIR=<build dir> -DPREFIX=<empty folder> -P check_install.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(files bin/steamcalc share/applications/steamcalc.desktop
          share/metainfo/org.example.steamcalc.metainfo.xml share/man/man1/steamcalc.1.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND files share/icons/hicolor/${size}x${size}/apps/steamcalc.png)
endforeach()
foreach(file ${files})
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS "${PREFIX}/share/applications/steamcalc.desktop" entry ENCODING UTF-8)
foreach(line "Type=Application" "Exec=steamcalc" "Icon=steamcalc" "Name=STEAM计算")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "steamcalc.desktop lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
