# Helpers that keep each subsystem's CMakeLists.txt a few lines long.

# The project's own targets only: third-party code (Box2D, GoogleTest) comes from
# system headers and keeps its own warnings. PETCARE_WERROR (on in the debug preset,
# which CI builds) makes every warning fail the build.
set(PETCARE_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wshadow -Wformat=2 -Woverloaded-virtual)
option(PETCARE_WERROR "Treat warnings in the project's own code as errors" OFF)
if(PETCARE_WERROR)
  list(APPEND PETCARE_WARNINGS -Werror)
endif()

# Adds every direct sub-folder of DIR that has a CMakeLists.txt.
function(petcare_add_children dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# petcare_module(NAME SOURCES a.cpp ... DEPS other_target ...)
# A static library whose headers are included as "engine/core/Ref.h" from the repo root.
function(petcare_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${PETCARE_WARNINGS})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# petcare_test(NAME SOURCES a.cpp ... DEPS target ... [LABEL label]): a GoogleTest
# binary in CTest; its tests carry the label (`goldens`: it compares golden pictures,
# scripts/update-goldens.sh runs it).
function(petcare_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_compile_options(${name} PRIVATE ${PETCARE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    PETCARE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PETCARE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # The label goes first: the properties are read as name-value pairs.
  set(label_property)
  if(T_LABEL)
    set(label_property LABELS ${T_LABEL})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${label_property} ENVIRONMENT
    "SDL_AUDIODRIVER=dummy;EGL_PLATFORM=surfaceless;LIBGL_ALWAYS_SOFTWARE=1;ENG_LOG_LEVEL=warn")
endfunction()

# petcare_bench(NAME SOURCES a.cpp ... DEPS target ...): a Google Benchmark binary.
function(petcare_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_compile_options(${name} PRIVATE ${PETCARE_WARNINGS})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE PETCARE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# petcare_fuzz(NAME SOURCES a.cpp ... DEPS target ... [CORPUS dir]): a libFuzzer binary
# (clang only), built with address and undefined-behaviour sanitizers, the fuzz
# targets' sanitizer defaults (fuzz/SanitizerDefaults.cpp) and logging at error
# level (fuzz/QuietLog.cpp). The corpus
# (default: corpus/ beside the CMakeLists.txt) is listed for scripts/fuzz-smoke.sh.
function(petcare_fuzz name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/SanitizerDefaults.cpp
                         ${PROJECT_SOURCE_DIR}/fuzz/QuietLog.cpp)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_DEPS} eng_core)
  if(NOT F_CORPUS)
    set(F_CORPUS corpus)
  endif()
  get_filename_component(corpus ${F_CORPUS} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz_targets.txt "${CMAKE_CURRENT_BINARY_DIR}/${name} ${corpus}\n")
endfunction()
