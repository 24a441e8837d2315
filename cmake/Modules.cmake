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
  get_target_property(unity ${target} UNITY_BUILD)
  if(unity)
    ss_unity_batches(${target})
  endif()
endfunction()

# Unity builds (the ci and asan presets and the fuzz build) compile a target's
# .cpp files in batches, one translation unit each, so the heavy headers (json,
# glm, gtest, box2d) are parsed once a batch instead of once a file: about a
# quarter of the compile time. Names in anonymous namespaces must therefore be
# unique across a target's sources.
function(ss_unity_batches target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch every .cpp but the first is an included file to GCC, which then
    # reports each anonymous-namespace type it uses as if a header declared it;
    # and inlining across a batch's files makes GCC guess at uninitialised values.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage -Wno-maybe-uninitialized)
  endif()
  # A file that replaces the global operator new stays on its own: inlined into
  # its neighbours' code, GCC takes the replacement and the library's delete for
  # a mismatched pair.
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(src ${srcs})
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} OUTPUT_VARIABLE file)
    if(file MATCHES "\\.cpp$" AND EXISTS ${file})
      file(STRINGS ${file} replaces REGEX "operator new\\(" LIMIT_COUNT 1)
      if(replaces)
        set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endif()
  endforeach()
endfunction()

# Tests run from the source tree, so "assets" (SS_ASSETS when set) and
# "tests/fixtures" (SS_TEST_ASSETS) resolve whatever the build folder.
function(ss_discover target)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SS_TEST_ASSETS=${PROJECT_SOURCE_DIR}/tests/fixtures")
endfunction()

# An include root is a folder of links that shows only the named folders of the
# source tree: a library whose include path holds only the roots of what it
# links cannot include anything else ("stations/X.h" resolves, "bots/X.h" does not).
function(ss_include_root out name)
  set(dir ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${dir})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${dir}/${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# A test program sees the whole tree and links the whole game.
# Every test program is listed in the `test_programs` target: all a test run
# without the window and slow labels needs (the sanitizer build makes only these).
set_property(GLOBAL PROPERTY SS_TEST_PROGRAMS "")
function(ss_test_program target)
  set_property(GLOBAL APPEND PROPERTY SS_TEST_PROGRAMS ${target})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR})
  ss_warnings(${target})
  ss_discover(${target})
endfunction()

# An engine module: its users see engine/ and nothing else of the tree.
function(ss_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;LIBS;TEST_LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp)
  set(target ss_${M_NAME})
  add_library(${target} STATIC ${srcs})
  ss_include_root(root engine engine)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${M_DEPS} ${M_LIBS})
  ss_warnings(${target})
  set(SS_MODULES ${SS_MODULES} ${target} CACHE INTERNAL "")

  if(SS_BUILD_TESTS)
    file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${M_DIR}/*.cpp)
    if(tests)
      add_executable(test_${M_NAME} ${tests})
      target_link_libraries(test_${M_NAME} PRIVATE ${target} ${M_TEST_LIBS} GTest::gmock GTest::gtest_main)
      ss_test_program(test_${M_NAME})
    endif()
  endif()
endfunction()

# A game folder: one static library, `ss_game_<folder>` (or NAME), that links
# the folders directly below it (BELOW) and so sees exactly those, their own
# lower folders and engine/. The order, left to right:
#
#   data -> foundation -> services -> stations -> player, bots -> venues
#        -> progression -> ui -> sim -> app
#
# Its tests (tests/<folder>/*.cpp) build into test_<folder> and link the game.
set(SS_GAME_LAYERS "" CACHE INTERNAL "")

function(ss_game_layer)
  cmake_parse_arguments(M "" "NAME;DIR" "BELOW;LIBS" ${ARGN})
  if(NOT M_NAME)
    set(M_NAME game_${M_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${M_DIR}/*.cpp)
  set(target ss_${M_NAME})
  add_library(${target} STATIC ${srcs})
  ss_include_root(root ${M_NAME} ${M_DIR})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${M_BELOW} ${M_LIBS})
  ss_warnings(${target})
  set(SS_GAME_LAYERS ${SS_GAME_LAYERS} ${M_DIR} CACHE INTERNAL "")
endfunction()

# The tests of every game folder, once the whole game (`ss_game`) exists.
function(ss_game_tests)
  if(NOT SS_BUILD_TESTS)
    return()
  endif()
  foreach(dir ${SS_GAME_LAYERS})
    file(GLOB tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(tests)
      set(name ${dir})
      # The game's ui/ folder would clash with engine/ui's test_ui.
      if(TARGET test_${name})
        set(name game_${name})
      endif()
      add_executable(test_${name} ${tests})
      target_link_libraries(test_${name} PRIVATE ss_game GTest::gmock GTest::gtest_main)
      ss_test_program(test_${name})
    endif()
  endforeach()
endfunction()
