# The folder a Windows user unpacks and runs from, for a mingw-w64 cross build (included from
# ui/CMakeLists.txt): the program, Qt's libraries, the platform and style plugins, Qt's Chinese
# catalogue and the compiler's runtime libraries, all side by side. Qt finds its plugins in
# folders beside the program; the program finds the catalogue in translations/.

# strip writes the time into each PE file it rewrites unless SOURCE_DATE_EPOCH names one: with
# the last commit's, every install of a build (the zip's, the installer's) has the same bytes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT epoch MATCHES "^[0-9]+$")
    string(TIMESTAMP epoch "%s" UTC)
  endif()
endif()
install(CODE "set(ENV{SOURCE_DATE_EPOCH} ${epoch})")

install(TARGETS steamcalc RUNTIME DESTINATION .)
set(qt Qt${STEAMCALC_QT_MAJOR})
install(FILES $<TARGET_FILE:${qt}::Core> $<TARGET_FILE:${qt}::Gui> $<TARGET_FILE:${qt}::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:${qt}::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:${qt}::QWindowsVistaStylePlugin> DESTINATION styles)

# Qt's Chinese catalogue for this Qt's version: Debian's qttranslations5-l10n for Qt 5.
find_file(STEAMCALC_QT_CATALOGUE qtbase_zh_CN.qm
  PATHS /usr/share/qt${STEAMCALC_QT_MAJOR}/translations
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${STEAMCALC_QT_CATALOGUE} DESTINATION translations)

# Qt links the compiler's runtime as DLLs, so the program does too and ships them. The
# runtime must be one for all: a program with its own static copy aborts on its first throw
# once a DLL of the shared one is loaded, and Qt's DLLs are such DLLs. 32-bit mingw-w64
# unwinds with dw2, 64-bit with seh.
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(libgcc libgcc_s_dw2-1.dll)
else()
  set(libgcc libgcc_s_seh-1.dll)
endif()
set(runtime_dlls)
foreach(dll libstdc++-6.dll ${libgcc} libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
  endif()
  list(APPEND runtime_dlls ${path})
endforeach()
install(FILES ${runtime_dlls} DESTINATION .)

# install(FILES) strips nothing, so the libraries are stripped here whenever the install is
# (cmake --install --strip, and CPack with CPACK_STRIP_FILES).
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll IN LISTS dlls)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-all \"\${dll}\"
                      RESULT_VARIABLE stripped)
      if(NOT stripped EQUAL 0)
        message(FATAL_ERROR \"could not strip \${dll}\")
      endif()
    endforeach()
  endif()
")

# Notepad before Windows 10 shows LF-only text as one line, and reads text without a BOM in the
# ANSI code page: every text file the folder ships is CRLF and UTF-8 with a BOM, written here.
string(ASCII 239 187 191 bom)
set(windows_text ${CMAKE_CURRENT_BINARY_DIR}/windows-text)
function(install_windows_text from destination name)
  file(READ ${from} text)
  string(REGEX REPLACE "^${bom}" "" text "${text}")
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${windows_text}/${destination}/${name} "${bom}${text}")
  install(FILES ${windows_text}/${destination}/${name} DESTINATION ${destination})
endfunction()

# Qt looks for its plugins in the program's folder only: without qt.conf it also looks in
# <folder>\..\plugins, which is C:\plugins for a folder on a drive's root, where any user may
# write.
install_windows_text(${PROJECT_SOURCE_DIR}/ui/windows/qt.conf . qt.conf)

# The licences of what the folder ships, in licenses/, taken from the Debian packages the
# files come from, and a notice of which file is under which, where Qt's source is and that
# nothing is signed.
set(licences
  /usr/share/common-licenses/LGPL-3 LGPL-3.0.txt
  /usr/share/common-licenses/GPL-3 GPL-3.0.txt
  ${STEAMCALC_QT_MINGW}/qt5-base-copyright.txt qt5-base-copyright.txt
  /usr/share/doc/libz-mingw-w64-dev/copyright zlib-copyright.txt
  /usr/share/doc/qttranslations${STEAMCALC_QT_MAJOR}-l10n/copyright
  qttranslations${STEAMCALC_QT_MAJOR}-copyright.txt
  /usr/share/doc/mingw-w64-common/copyright mingw-w64-copyright.txt
  # The installer and its uninstall.exe are NSIS's.
  /usr/share/doc/nsis/copyright nsis-copyright.txt
)
while(licences)
  list(POP_FRONT licences from to)
  if(NOT EXISTS ${from})
    message(FATAL_ERROR "${from} is missing: the Windows files cannot carry their licences")
  endif()
  install_windows_text(${from} licenses ${to})
endwhile()
install_windows_text(${PROJECT_SOURCE_DIR}/LICENSE . LICENSE.txt)

# Debian's gcc copyright file holds the runtime library exception among much else; the
# exception alone is what libstdc++ and libgcc add to the GPL.
set(gcc_copyright /usr/share/doc/gcc-mingw-w64-base/copyright)
set(closing "requirements of the license of GCC.\n")
file(READ ${gcc_copyright} text)
string(FIND "${text}" "GCC RUNTIME LIBRARY EXCEPTION\n" first)
string(FIND "${text}" "${closing}" last)
if(first EQUAL -1 OR last LESS first)
  message(FATAL_ERROR "no GCC Runtime Library Exception found in ${gcc_copyright}")
endif()
string(LENGTH "${closing}" closing_length)
math(EXPR length "${last} + ${closing_length} - ${first}")
string(SUBSTRING "${text}" ${first} ${length} exception)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/GCC-exception-3.1.txt "${exception}")
install_windows_text(${CMAKE_CURRENT_BINARY_DIR}/GCC-exception-3.1.txt licenses
                     GCC-exception-3.1.txt)

# What scripts/qt-mingw.sh records beside the Qt it built, quoted in the notice: the source
# packages of Qt and of its catalogue, the configure line and the libraries built into Qt.
function(read_qt_record name variable)
  find_file(record_${variable} ${name} PATHS ${STEAMCALC_QT_MINGW}
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(READ ${record_${variable}} text)
  string(STRIP "${text}" text)
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
read_qt_record(qt5-base-source.txt qt_source)
read_qt_record(qttranslations5-source.txt catalogue_source)
read_qt_record(qt5-base-configure.txt qt_configure)
read_qt_record(qt5-base-libraries.txt qt_libraries)
foreach(variable qt_source catalogue_source qt_configure)
  string(REPLACE "\n" "\n    " ${variable} "${${variable}}")
endforeach()
# One line for each library: "<name> <version>: <where it came from>".
string(REGEX REPLACE "([^\t\n]+)\t([^\t\n]+)\t" "\\1 \\2: " qt_libraries "${qt_libraries}")
string(REPLACE "\n" "\n    " qt_libraries "${qt_libraries}")
execute_process(COMMAND sha256sum ${STEAMCALC_QT_CATALOGUE} OUTPUT_VARIABLE catalogue_sha256)
string(REGEX MATCH "^[0-9a-f]+" catalogue_sha256 "${catalogue_sha256}")
configure_file(${PROJECT_SOURCE_DIR}/ui/windows/NOTICE.txt.in NOTICE.txt @ONLY)
install_windows_text(${CMAKE_CURRENT_BINARY_DIR}/NOTICE.txt . NOTICE.txt)
