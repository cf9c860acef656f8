# Warnings are errors in our own code; Qt and system headers come in as system includes.
function(nh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# nh_library(<folder> DEPS <targets...>): one static library nh_<folder> from every source in src/<folder>/.
# Dialog templates (.ui) are found in src/resources/.
function(nh_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  add_library(nh_${folder} STATIC ${sources})
  target_include_directories(nh_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(nh_${folder} PUBLIC ${ARG_DEPS})
  set_target_properties(nh_${folder} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/src/resources)
  nh_warnings(nh_${folder})
endfunction()

# nh_tests(<folder> DEPS <targets...>): one GoogleTest program tests_<folder> from tests/<folder>/*.cpp.
function(nh_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  add_executable(tests_${folder} ${sources})
  target_link_libraries(tests_${folder} PRIVATE ${ARG_DEPS} nh_testsupport GTest::gtest)
  target_include_directories(tests_${folder} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  nh_warnings(tests_${folder})
  add_test(NAME ${folder} COMMAND tests_${folder})
  set_tests_properties(${folder} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;NH_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures"
    TIMEOUT 300)
endfunction()
