# Test helpers for the core (a recording window, GoogleTest checks of failures and digits),
# shared by the tests, the tools and the fuzz targets; whoever needs them first includes this.
include_guard(GLOBAL)

add_library(steamcalc_test_support INTERFACE)
target_include_directories(steamcalc_test_support INTERFACE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(steamcalc_test_support INTERFACE steamcalc_core)
