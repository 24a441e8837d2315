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
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports std::string copies under -O3 as overlapping memcpy (a
    # known false positive in its own library headers).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(SS_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Tests run from the source tree, so "assets" (SS_ASSETS when set) and
# "tests/fixtures" (SS_TEST_ASSETS) resolve whatever the build folder.
function(ss_discover target)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SS_TEST_ASSETS=${PROJECT_SOURCE_DIR}/tests/fixtures")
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
      ss_discover(test_${M_NAME})
    endif()
  endif()
endfunction()

# The game folders (data, foundation, stations, ... ui) build into ONE static
# library, `ss_game`: lower subsystems reach upper ones through their static
# instances (UIController::Instance ...), which separate libraries would turn
# into link cycles. Each folder still has its own test program, test_<folder>.
set(SS_GAME_SOURCES "" CACHE INTERNAL "")
set(SS_GAME_FOLDERS "" CACHE INTERNAL "")

function(ss_game_folder)
  cmake_parse_arguments(M "" "DIR" "" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp)
  set(SS_GAME_SOURCES ${SS_GAME_SOURCES} ${srcs} CACHE INTERNAL "")
  set(SS_GAME_FOLDERS ${SS_GAME_FOLDERS} ${M_DIR} CACHE INTERNAL "")
endfunction()

function(ss_game_finish)
  if(NOT SS_GAME_SOURCES)
    return()
  endif()
  set(engine_modules ${SS_MODULES})
  add_library(ss_game STATIC ${SS_GAME_SOURCES})
  target_include_directories(ss_game PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(ss_game PUBLIC ${engine_modules})
  ss_warnings(ss_game)
  set(SS_MODULES ${SS_MODULES} ss_game CACHE INTERNAL "")
  if(SS_BUILD_TESTS)
    foreach(dir ${SS_GAME_FOLDERS})
      file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
      if(tests)
        string(REPLACE "/" "_" name ${dir})
        # The game's ui/ folder would clash with engine/ui's test_ui.
        if(TARGET test_${name})
          set(name game_${name})
        endif()
        add_executable(test_${name} ${tests})
        # The tests build their worlds as the runner does (sim/Boot.h).
        target_link_libraries(test_${name} PRIVATE ss_sim ss_game GTest::gmock GTest::gtest_main)
        target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
        ss_warnings(test_${name})
        ss_discover(test_${name})
      endif()
    endforeach()
  endif()
endfunction()
