# The folder a Windows user unpacks and runs from, for a mingw-w64 cross build (included from
# ui/CMakeLists.txt): the program, Qt's libraries, the platform and style plugins, Qt's Chinese
# catalogue and the compiler's runtime libraries, all side by side. Qt finds its plugins in
# folders beside the program; the program finds the catalogue in translations/.

install(TARGETS steamcalc RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# The host's Qt is the same version, so its catalogue (Debian's qt6-translations-l10n) fits.
find_file(STEAMCALC_QT_CATALOGUE qtbase_zh_CN.qm
  PATHS ${QT_HOST_PATH}/share/qt6/translations
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${STEAMCALC_QT_CATALOGUE} DESTINATION translations)

# Qt links the compiler's runtime as DLLs, so the program does too and ships them.
set(runtime_dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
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
