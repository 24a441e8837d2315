# One static library per source folder, so a folder and its tests build on
# their own; `stackcore` gathers them all for the executables.
#
#   ss_module(NAME core DIR engine/core DEPS ... LIBS ...)
#
# Sources are the folder's *.cpp files; tests are tests/<DIR>/*.cpp and build
# into test_<NAME>, which CTest runs.
set(SS_MODULES "" CACHE INTERNAL "")

function(ss_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(SS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(ss_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;LIBS;TEST_LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp)
  set(target ss_${M_NAME})
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_LIBS})
  ss_warnings(${target})
  set(SS_MODULES ${SS_MODULES} ${target} CACHE INTERNAL "")

  if(SS_BUILD_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${M_DIR}/*.cpp)
    if(tests)
      add_executable(test_${M_NAME} ${tests})
      target_link_libraries(test_${M_NAME} PRIVATE ${target} ${M_TEST_LIBS} GTest::gmock GTest::gtest_main)
      target_include_directories(test_${M_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
      ss_warnings(test_${M_NAME})
      gtest_discover_tests(test_${M_NAME} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "SS_TEST_ASSETS=${PROJECT_SOURCE_DIR}/tests/fixtures")
    endif()
  endif()
endfunction()
