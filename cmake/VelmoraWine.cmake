# The cross build's test programs run under Wine through the build folder's wine-env launcher,
# which ctest puts before each of them. Two ctest fixtures make the Wine session: "xvfb", a
# private X server, and "wine_prefix", the build folder's Wine prefix with a wineserver, its
# system programs and its desktop, which stay for the whole run (scripts/wine-prefix-fixture.sh).
#
# A running wineserver's desktop belongs to the display driver of the first program that opened
# it, so every Wine test runs on the fixture's display: mixing tests without one would leave the
# driver to whichever test came first. velmora_wine_tests() gives tests both fixtures.
find_program(VELMORA_WINE wine REQUIRED)
find_program(VELMORA_XVFB Xvfb REQUIRED)

set(VELMORA_WINEPREFIX ${PROJECT_BINARY_DIR}/wineprefix)
set(VELMORA_XVFB_DIR ${PROJECT_BINARY_DIR}/xvfb)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-env.in ${PROJECT_BINARY_DIR}/wine-env @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(VELMORA_WINE_ENV ${PROJECT_BINARY_DIR}/wine-env)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELMORA_WINE_ENV} ${VELMORA_WINE})

add_test(NAME xvfb.start
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/xvfb-fixture.sh start ${VELMORA_XVFB_DIR})
add_test(NAME xvfb.stop
         COMMAND ${PROJECT_SOURCE_DIR}/scripts/xvfb-fixture.sh stop ${VELMORA_XVFB_DIR})
set_tests_properties(xvfb.start PROPERTIES FIXTURES_SETUP xvfb TIMEOUT 60)
set_tests_properties(xvfb.stop PROPERTIES FIXTURES_CLEANUP xvfb TIMEOUT 60)

# The prefix is made with the fixture's display; its server ends before Xvfb does.
add_executable(velmora_wine_session ${PROJECT_SOURCE_DIR}/tests/windows/session/wine_session.cpp)
target_link_libraries(velmora_wine_session PRIVATE user32 velmora_build_options)
add_test(NAME wine_prefix.start
         COMMAND ${VELMORA_WINE_ENV} ${PROJECT_SOURCE_DIR}/scripts/wine-prefix-fixture.sh start
                 $<TARGET_FILE:velmora_wine_session>)
add_test(NAME wine_prefix.stop
         COMMAND ${VELMORA_WINE_ENV} ${PROJECT_SOURCE_DIR}/scripts/wine-prefix-fixture.sh stop)
set_tests_properties(wine_prefix.start PROPERTIES
  FIXTURES_SETUP wine_prefix FIXTURES_REQUIRED xvfb TIMEOUT 300)
set_tests_properties(wine_prefix.stop PROPERTIES
  FIXTURES_CLEANUP wine_prefix FIXTURES_REQUIRED xvfb TIMEOUT 60)

# velmora_wine_tests(TESTS name... [PROPERTIES property value...]): the tests run in the Wine
# session, one at a time, since they share the prefix's registry and its desktop.
function(velmora_wine_tests)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "" "TESTS;PROPERTIES")
  set_tests_properties(${ARG_TESTS} PROPERTIES FIXTURES_REQUIRED "wine_prefix;xvfb"
                                               RESOURCE_LOCK wine_prefix ${ARG_PROPERTIES})
endfunction()
