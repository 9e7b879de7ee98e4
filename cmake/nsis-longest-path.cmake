# Run by makensis on the installer's script (cmake -D STAGED=<folder> -D OUT=<file> -P): writes
# the length of the longest path of a file below STAGED, relative to it, as an NSIS !define.
# uninstall.exe, which the installer writes itself, counts too.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGED}" "${STAGED}/*")
list(APPEND files uninstall.exe)
set(longest 0)
foreach(file IN LISTS files)
  string(LENGTH "${file}" length)
  if(length GREATER longest)
    set(longest ${length})
  endif()
endforeach()
file(WRITE "${OUT}" "!define LONGEST_FILE_PATH ${longest}\n")
