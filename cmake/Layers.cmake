# One static library per layer folder. Sources are found by glob, so adding a
# file never touches a CMakeLists shared with other work.
function(km_layer NAME)
  cmake_parse_arguments(L "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${L_DIR}/*.cpp)
  if(NOT _src)
    set(_stub ${CMAKE_BINARY_DIR}/stubs/${NAME}_empty.cpp)
    file(WRITE ${_stub} "// layer ${NAME} has no sources yet\n")
    set(_src ${_stub})
  endif()
  add_library(km_${NAME} STATIC ${_src})
  target_include_directories(km_${NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(km_${NAME} PUBLIC ${L_DEPS} Threads::Threads)
endfunction()

# Everything a program of the game links. Nothing registers from a static
# object (the program calls the content tables and builds the scene's parts
# from their list), so the libraries link as plain archives.
function(km_link_game TARGET)
  target_link_libraries(${TARGET} PRIVATE
    km_scene km_screens km_dungeon km_content km_battle km_foundation km_tables km_platform)
endfunction()

# One test program per test folder: tests/<layer>/**/*.cpp.
function(km_test_dir NAME)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  if(T_LIBS)
    add_executable(test_${NAME} ${_src} ${CMAKE_CURRENT_SOURCE_DIR}/support/main/PlatformTestMain.cpp)
    target_link_libraries(test_${NAME} PRIVATE ${T_LIBS})
  else()
    add_executable(test_${NAME} ${_src} ${CMAKE_CURRENT_SOURCE_DIR}/support/main/GameTestMain.cpp)
    km_link_game(test_${NAME})
  endif()
  target_link_libraries(test_${NAME} PRIVATE km_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(test_${NAME}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60)
endfunction()
