# Helpers that keep the per-folder CMake files one line long: every folder's sources are
# globbed, so adding a file never means touching a shared list.

# calyx_library(<folder> [QT] [EXCLUDE <files...>] DEPS <targets...>)
# Builds src/<folder> into the static library calyx_<folder>. Without QT the library must
# not see Qt at all (the computation libraries stay plain C++). EXCLUDE names files of the
# folder that belong to executables (their main()).
function(calyx_library folder)
  cmake_parse_arguments(ARG "QT" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  set(target calyx_${folder})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${folder}/${excluded})
  endforeach()
  if(NOT sources)
    # A folder that holds no code yet still takes part in the dependency chain.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  add_library(${target} STATIC ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# calyx_test_code(<target>)
# The tests' own files compile without optimisation: most of a test file's compile time goes
# to optimising GoogleTest's and Qt's expanded code, and the code under test, in the libraries,
# keeps the build's flags. A debugger sees the tests as written, too.
function(calyx_test_code target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# calyx_tests(<folder> [QT] [SERIAL_TESTS <gtest filter>] DEPS <targets...>)
# One test executable per folder: tests/<folder>/*.cpp plus the shared support library.
# SERIAL_TESTS names the tests that talk to the fake sound level meter on a pseudo-terminal in
# real time; they carry the ctest label "serial" (ctest -L serial, ctest -LE serial).
function(calyx_tests folder)
  cmake_parse_arguments(ARG "QT" "SERIAL_TESTS" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp
                                      ${PROJECT_SOURCE_DIR}/tests/${folder}/*.h)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  calyx_test_code(${target})
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_link_libraries(${target} PRIVATE calyx_testsupport_qt ${ARG_DEPS})
  else()
    target_link_libraries(${target} PRIVATE calyx_testsupport ${ARG_DEPS})
  endif()
  if(ARG_SERIAL_TESTS)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${ARG_SERIAL_TESTS}"
                         PROPERTIES TIMEOUT 120)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 TEST_FILTER "${ARG_SERIAL_TESTS}"
                         PROPERTIES TIMEOUT 120 LABELS serial)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
  endif()
endfunction()
