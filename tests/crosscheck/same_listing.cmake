# The crosscheck's seeded requests through this CPU's core (under its emulator) and through
# the reference build's: the listings must be the same, byte for byte.
#   cmake -Dprogram=P -Demulator="E ARGS" -Dreference=R -Drequests=N -Dwork=DIR -P same_listing.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT EXISTS "${reference}")
  message(FATAL_ERROR "no reference crosscheck at ${reference}: build the linux-amd64 preset first")
endif()
separate_arguments(emulator UNIX_COMMAND "${emulator}")
file(MAKE_DIRECTORY ${work})
foreach(side reference program)
  set(command ${${side}})
  if(side STREQUAL "program")
    set(command ${emulator} ${program})
  endif()
  execute_process(COMMAND ${command} --requests ${requests} ${work}/${side}.txt
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${command} failed: ${status}")
  endif()
  file(MD5 ${work}/${side}.txt md5_${side})
endforeach()
message(STATUS "reference ${md5_reference}, this CPU ${md5_program}")
if(NOT md5_reference STREQUAL md5_program)
  message(FATAL_ERROR "the listings differ: compare them with steamcalc_crosscheck --compare "
                      "${work}/reference.txt ${work}/program.txt")
endif()
