# The listings' comparison, for the crosscheck program and for its test, which must build
# with the tools switched off; whoever needs it first includes this.
include_guard(GLOBAL)

add_library(steamcalc_crosscheck_compare STATIC ${CMAKE_CURRENT_LIST_DIR}/compare.cpp)
target_include_directories(steamcalc_crosscheck_compare PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_features(steamcalc_crosscheck_compare PUBLIC cxx_std_20)
target_link_libraries(steamcalc_crosscheck_compare PRIVATE steamcalc_build_options)
