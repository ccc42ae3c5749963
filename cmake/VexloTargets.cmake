# Helpers that every subsystem folder uses to declare its targets, so that warnings,
# include paths, sanitizers and test registration stay the same everywhere.
#
#   vexlo_core_library(name SOURCES ... [DEPS ...])   portable code, no <windows.h>;
#                                                     built natively and for Windows
#   vexlo_program_sources(SOURCES ...)                Win32 code of caldesk.exe, added to
#                                                     the static library caldesk_lib that the
#                                                     program and the Wine test runner link
#   vexlo_unit_test(name SOURCES ... [DEPS ...])      native GoogleTest program under ctest
#   vexlo_benchmark(name SOURCES ... [DEPS ...])      Google Benchmark program
#   vexlo_fuzz_target(name SOURCES ... [DEPS ...])    libFuzzer target; its corpus lives in
#                                                     fuzz/corpus/<name>/

set(VEXLO_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

function(vexlo_common_options target)
  target_include_directories(${target} PUBLIC ${VEXLO_SOURCE_ROOT}/src)
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  endif()
  if(WIN32)
    target_compile_definitions(${target} PUBLIC NOMINMAX STRICT _WIN32_WINNT=0x0A00 WINVER=0x0A00)
  endif()
  if(VEXLO_SANITIZE OR VEXLO_FUZZ)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                            -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(VEXLO_FUZZ)
    # Coverage feedback for the library code the fuzz targets reach.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  vexlo_split_debug_info(${target})
  vexlo_page_aligned_image(${target})
endfunction()

# A Windows program or DLL lays its sections out in the file at page boundaries, as
# they lie in memory. With the linker's default of 512 bytes Wine cannot map a section
# from the file and reads each one into fresh memory instead, at every start.
function(vexlo_page_aligned_image target)
  get_target_property(type ${target} TYPE)
  if(NOT WIN32 OR NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
    return()
  endif()
  target_link_options(${target} PRIVATE -Wl,--file-alignment,4096)
endfunction()

# A Windows program or DLL keeps its debugging information in <file>.debug beside it,
# named by a debug link that gdb and winedbg follow. In a PE image the DWARF sections
# are part of the image, so Wine would read the whole of them into memory on every
# start: for caldesk.exe that is 9 MB of its 10.
function(vexlo_split_debug_info target)
  get_target_property(type ${target} TYPE)
  if(NOT WIN32 OR NOT CMAKE_OBJCOPY OR NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE_NAME:${target}> $<TARGET_FILE_NAME:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug
            $<TARGET_FILE_NAME:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()

function(vexlo_core_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  vexlo_common_options(${name})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

function(vexlo_program_sources)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  target_sources(caldesk_lib PRIVATE ${ARG_SOURCES})
  if(ARG_DEPS)
    target_link_libraries(caldesk_lib PUBLIC ${ARG_DEPS})
  endif()
endfunction()

function(vexlo_unit_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  vexlo_common_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

function(vexlo_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  vexlo_common_options(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

function(vexlo_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  vexlo_common_options(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  # fuzz/support: what several targets share.
  target_include_directories(${name} PRIVATE ${VEXLO_SOURCE_ROOT}/fuzz)
  set_property(GLOBAL APPEND PROPERTY VEXLO_FUZZ_TARGETS ${name})
endfunction()
