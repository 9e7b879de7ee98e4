# The accuracy grid's states, for the grid program and for the accuracy test, which must
# build with the tools switched off; whoever needs it first includes this.
include_guard(GLOBAL)

add_library(steamcalc_accuracy_grid_states STATIC ${CMAKE_CURRENT_LIST_DIR}/grid.cpp)
target_include_directories(steamcalc_accuracy_grid_states PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_features(steamcalc_accuracy_grid_states PUBLIC cxx_std_20)
target_link_libraries(steamcalc_accuracy_grid_states PRIVATE steamcalc_build_options)
