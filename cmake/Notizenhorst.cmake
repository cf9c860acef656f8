# Warnings are errors in our own code; Qt and system headers come in as system includes.
function(nh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# moc's incremental step never hears of a header that arrives later (a pull, a rebase), so an
# incremental build would miss the meta-object code of a new class: when the globbed file list of
# a target changes, its moc time stamp goes and moc runs again.
function(nh_refresh_moc target sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  if(EXISTS ${list_file})
    file(READ ${list_file} known_sources)
    if(NOT known_sources STREQUAL "${sources}")
      file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
  endif()
  file(WRITE ${list_file} "${sources}")
endfunction()

# nh_library(<name> DEPS <targets...>): one static library nh_<name> from every source in the calling
# folder (a folder without sources yet makes no target). Dialog templates (.ui) are found in src/resources/.
function(nh_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    return()
  endif()
  add_library(nh_${name} STATIC ${sources})
  target_include_directories(nh_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  # Linked whatever the order of configuration; a name that is no target fails the build
  # (CMAKE_LINK_LIBRARIES_ONLY_TARGETS).
  target_link_libraries(nh_${name} PUBLIC ${ARG_DEPS})
  set_target_properties(nh_${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/src/resources)
  # A generated window base inherits its uic form class, so users of its header need "ui_<Class>.h".
  target_include_directories(nh_${name} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/nh_${name}_autogen/include)
  nh_refresh_moc(nh_${name} "${sources}")
  nh_warnings(nh_${name})
endfunction()

# nh_tests(<folder> DEPS <targets...> [REAL_DISPLAY]): one GoogleTest program tests_<folder> from
# tests/<folder>/*.cpp. REAL_DISPLAY tests run on the X display scripts/test starts (xcb, a window
# manager), one at a time, since they share its focus and pointer; every other test runs offscreen.
function(nh_tests folder)
  cmake_parse_arguments(ARG "REAL_DISPLAY" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(tests_${folder} ${sources})
  nh_refresh_moc(tests_${folder} "${sources}")
  target_link_libraries(tests_${folder} PRIVATE ${ARG_DEPS} nh_testsupport GTest::gtest)
  target_include_directories(tests_${folder} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  nh_warnings(tests_${folder})
  # Each property holds one value: gtest_discover_tests passes the properties on as one flat list, so a
  # value with ";" would split into names and values and shift every property after it.
  set(fixtures NH_FIXTURES=set:${CMAKE_SOURCE_DIR}/tests/fixtures)
  # Offscreen: one CTest entry per test case, named "<folder>.<Suite>.<Case>" (a table's row by its
  # name, without its value), so a failure names its test and `ctest -R` selects; the list is read when
  # the tests run, so building never starts a test program. REAL_DISPLAY: one entry, "<folder>", runs the
  # whole program in one start (the xcb and sanitizer start-up takes seconds per process on a busy
  # machine); its output names each case, and --gtest_filter selects.
  if(ARG_REAL_DISPLAY)
    add_test(NAME ${folder} COMMAND tests_${folder})
    set_tests_properties(${folder} PROPERTIES
      ENVIRONMENT QT_QPA_PLATFORM=xcb
      ENVIRONMENT_MODIFICATION ${fixtures}
      RESOURCE_LOCK real_display
      LABELS real_display
      TIMEOUT 300)
  else()
    gtest_discover_tests(tests_${folder}
      TEST_PREFIX "${folder}."
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      NO_PRETTY_VALUES
      PROPERTIES
        ENVIRONMENT QT_QPA_PLATFORM=offscreen
        ENVIRONMENT_MODIFICATION ${fixtures}
        TIMEOUT 300)
  endif()
endfunction()
