# Helpers shared by every folder's CMakeLists.txt.
#
#   game_library(name SOURCES a.cpp ... [DEPS lib ...])
#   game_proto_library(name ROOT dir PROTOS a.proto ... [DEPS proto_lib ...])
#   game_test(name SOURCES a_test.cpp ... [DEPS lib ...])
#   game_executable(name SOURCES main.cpp ... [DEPS lib ...])
#
# Headers are included by folder: "engine/game_object.h", "core/msg_manager.h".
# Targets under platform/ see only platform/: the stand-in never reaches into
# the game, so an include of a game header there does not build.

set(GAME_INCLUDE_DIRS ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
set(GAME_PLATFORM_INCLUDE_DIRS ${CMAKE_SOURCE_DIR}/platform)

# The include folders for a target defined in the current folder.
function(game_include_dirs out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(rel MATCHES "^platform(/|$)")
    set(${out} ${GAME_PLATFORM_INCLUDE_DIRS} PARENT_SCOPE)
  else()
    set(${out} ${GAME_INCLUDE_DIRS} PARENT_SCOPE)
  endif()
endfunction()

# The default linker spends most of a test program's link reading debug sections;
# lld links the same program in a quarter of the time (scripts/setup installs it).
find_program(GAME_LLD ld.lld)
if(GAME_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Release objects keep each function and datum in a section of its own, so a
# program linked with --gc-sections (the client) carries only what it reaches.
add_compile_options($<$<CONFIG:Release>:-ffunction-sections> $<$<CONFIG:Release>:-fdata-sections>)

function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # g++ 12 reports false overlaps and bounds inside std::string's char_traits at -O2 and above.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# Precompiled headers. The headers that nearly every file parses and nobody here
# edits (the standard library, GoogleTest, the protobuf runtime and the generated
# messages most of the game reads) are compiled once for each kind of target and
# reused by every target of that kind: reading them was a third of a file's compile.
# They are named in angle brackets, so the generated header holds no path of the
# checkout and a cache shared by clones in other folders still hits. They are
# system headers to the compiler: no warnings from them, as from any library.
# With -DGAME_PCH=OFF each file compiles on its own includes, so a file that leans
# on a precompiled header without including it fails there.
option(GAME_PCH "Precompile the standard, test and protobuf headers" ON)
# clang stamps a precompiled header with its time of writing: every build's header
# would differ from the cached one, and no file that reads it would hit the cache.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

set(GAME_PCH_STD
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstdlib> <cstring> <deque> <exception>
  <filesystem> <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <set>
  <sstream> <stdexcept> <string> <string_view> <thread> <tuple> <type_traits>
  <unordered_map> <unordered_set> <utility> <vector>)
set(GAME_PCH_PROTOBUF
  <google/protobuf/arena.h> <google/protobuf/descriptor.h> <google/protobuf/extension_set.h>
  <google/protobuf/generated_message_reflection.h> <google/protobuf/generated_message_util.h>
  <google/protobuf/io/coded_stream.h> <google/protobuf/map.h> <google/protobuf/message.h>
  <google/protobuf/repeated_field.h> <google/protobuf/text_format.h>
  <google/protobuf/unknown_field_set.h> <google/protobuf/wire_format_lite.h>)
# The generated messages that a third of the game's files read (the fight brings
# the drops, props and definitions). The larger modules stay out: each is read by
# fewer files than would pay for loading it with every one.
set(GAME_PCH_MESSAGES <fight/module_fight.pb.h> <config_rows/vectors.pb.h>)
set(GAME_PCH_TEST <gtest/gtest.h>)

# ccache caches a file compiled with a precompiled header only when told to trust
# the header's definitions and time macros (it hashes the header itself). The
# setting rides on the launcher, added to the user's own, whose configuration
# stays as it is.
if(GAME_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} --get-config sloppiness
    OUTPUT_VARIABLE sloppiness OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(DEFINED ENV{CCACHE_SLOPPINESS})
    set(sloppiness "$ENV{CCACHE_SLOPPINESS}")
  endif()
  string(REPLACE "," ";" sloppiness "${sloppiness}")
  list(APPEND sloppiness pch_defines time_macros)
  list(REMOVE_DUPLICATES sloppiness)
  list(REMOVE_ITEM sloppiness "")
  string(REPLACE ";" "," sloppiness "${sloppiness}")
  find_program(GAME_ENV_PROGRAM env REQUIRED)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${GAME_ENV_PROGRAM} CCACHE_SLOPPINESS=${sloppiness} ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# The release preset builds the test programs without running them, for the
# warnings g++ gives only when it optimises: -Og gives them at about half of the
# CPU of -O2, whose compile of the tests was a third of a cold CI run's. The
# libraries the tests link, which the client and the benchmarks link too, keep -O2.
# The sanitized dev build keeps line tables (-g1) for the libraries, where a
# sanitizer's report starts, and gives the test programs' own files none: a report
# names their frames by function (the test's name), and their line tables cost about
# a twentieth of their compile. A build without debug information is left as it is.
set(GAME_NO_DEBUG_INFO "")
if(NOT CMAKE_CXX_FLAGS_DEBUG MATCHES "(^| )-g0( |$)")
  set(GAME_NO_DEBUG_INFO $<$<CONFIG:Debug>:-g0>)
endif()
function(game_test_optimisation target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Og> ${GAME_NO_DEBUG_INFO})
endfunction()

# One target per kind owns its precompiled header; the others reuse it, so their
# options must match its and so must each definition it was compiled with. A
# consumer may add definitions the headers do not read (the test folders' paths:
# kept off the owners, whose cached headers then serve clones in any folder).
function(game_pch_owner name)
  cmake_parse_arguments(ARG "TEST" "" "HEADERS;DEPS" ${ARGN})
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/${name}.cpp CONTENT "// Owns the precompiled header of ${name}.\n")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  game_warnings(${name})
  if(ARG_TEST)
    game_test_optimisation(${name})
  endif()
endfunction()

# Called once, before the folders: the kinds a target can be of.
function(game_pch_targets)
  if(NOT GAME_PCH)
    return()
  endif()
  game_pch_owner(game_pch_std HEADERS ${GAME_PCH_STD})
  game_pch_owner(game_pch_std_test TEST HEADERS ${GAME_PCH_STD} ${GAME_PCH_TEST} DEPS GTest::gtest)
  game_pch_owner(game_pch_protobuf HEADERS ${GAME_PCH_STD} ${GAME_PCH_PROTOBUF}
    DEPS protobuf::libprotobuf)
  # Read by the generated code only, compiled as it is (game_proto_library).
  target_compile_options(game_pch_protobuf PRIVATE ${GAME_NO_DEBUG_INFO})
  game_pch_owner(game_pch_game HEADERS ${GAME_PCH_STD} ${GAME_PCH_PROTOBUF} ${GAME_PCH_MESSAGES}
    DEPS protocol_messages config_rows)
  game_pch_owner(game_pch_game_test TEST HEADERS ${GAME_PCH_STD} ${GAME_PCH_PROTOBUF} ${GAME_PCH_MESSAGES} ${GAME_PCH_TEST}
    DEPS protocol_messages config_rows GTest::gtest)
endfunction()

# ROLE is lib or test. The platform and the folders below the protocol get the
# standard headers only: they cannot see the generated messages.
function(game_use_pch target role)
  if(NOT GAME_PCH)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(rel MATCHES "^(platform|src/bundle|src/core)(/|$)")
    set(kind std)
  else()
    set(kind game)
  endif()
  if(role STREQUAL "test")
    set(owner game_pch_${kind}_test)
  elseif(kind STREQUAL "std")
    set(owner game_pch_std)
  else()
    set(owner game_pch_game)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
  # ccache preprocesses clang's header text ahead of the compiled header, so a
  # target that links no messages must still find the ones the header names.
  if(kind STREQUAL "game" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/gen)
  endif()
endfunction()

# Batched sources. A test file spends most of its compile on what it shares with
# the files beside it (the headers it reads, the inline and template code they
# make it emit); with GAME_UNITY=N each target's files compile N at a time, one
# generated file including them, which cuts a cold build's CPU by about three.
# The batch names each file from the checkout's root, as the include path sees
# it, so a cache filled by a clone in another folder still hits. The lean preset
# keeps one file a compile, so a file that leans on its neighbours' includes or
# names fails there.
set(GAME_UNITY 0 CACHE STRING "Files compiled together in one batch (0: one file a compile)")

function(game_batch_sources target out)
  set(sources ${ARGN})
  if(NOT GAME_UNITY GREATER 1)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  # Targets under platform/ see the checkout only through platform/.
  if(rel MATCHES "^platform(/|$)")
    set(root ${CMAKE_SOURCE_DIR}/platform)
  else()
    set(root ${CMAKE_SOURCE_DIR})
  endif()
  set(kept "")
  set(batched "")
  foreach(source IN LISTS sources)
    get_filename_component(abs ${source} ABSOLUTE)
    file(RELATIVE_PATH from_root ${root} ${abs})
    if(abs MATCHES "\\.cpp$" AND NOT from_root MATCHES "^\\.\\.")
      list(APPEND batched ${from_root})
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  list(LENGTH batched count)
  set(index 0)
  set(batch 0)
  set(content "")
  foreach(file IN LISTS batched)
    string(APPEND content "#include \"${file}\"\n")
    math(EXPR index "${index} + 1")
    math(EXPR left "${index} % ${GAME_UNITY}")
    if(left EQUAL 0 OR index EQUAL count)
      set(path ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches/batch_${batch}.cpp)
      file(CONFIGURE OUTPUT ${path} CONTENT "// Compiles these files of ${target} together.\n${content}")
      list(APPEND kept ${path})
      set(content "")
      math(EXPR batch "${batch} + 1")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# With GAME_SHARED_LIBS each library is a shared object, and a test program
# holds only its own files: linked statically, every sanitized test program
# carries its own copy of each library below it (the sanitizers' data for each
# check weighs most: a static startup_tests is 1 GB, 550 MB of it data). The dev
# preset turns it on, a third of the disk of the static build; the price is at
# each process's start, where the loader relocates that data (about a second a
# process that loads most libraries; ctest starts one a shard, not one a test).
# Use it with -fPIC in CMAKE_CXX_FLAGS, so the precompiled headers match every
# file. A library that links GoogleTest stays static: the test program links it
# too, and two copies of its registry would split the tests. A shared library
# must name every library it calls (--no-allow-shlib-undefined fails the link).
option(GAME_SHARED_LIBS "Build the game's libraries as shared objects" OFF)

function(game_library_kind out deps)
  set(kind STATIC)
  if(GAME_SHARED_LIBS AND NOT deps MATCHES "GTest::")
    set(kind SHARED)
  endif()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  game_library_kind(kind "${ARG_DEPS}")
  game_batch_sources(${name} sources ${ARG_SOURCES})
  add_library(${name} ${kind} ${sources})
  game_include_dirs(dirs)
  target_include_directories(${name} PUBLIC ${dirs})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  game_warnings(${name})
  game_use_pch(${name} lib)
endfunction()

function(game_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  game_batch_sources(${name} sources ${ARG_SOURCES})
  add_executable(${name} ${sources})
  game_include_dirs(dirs)
  target_include_directories(${name} PRIVATE ${dirs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  game_warnings(${name})
  game_use_pch(${name} lib)
endfunction()

# ctest runs each test program in shards: a process runs every n-th of its tests
# (cmake/GameTestShards.cmake), n chosen when ctest starts from the program's test
# count, about GAME_TESTS_PER_SHARD tests a shard. One process a test spent more
# time loading the program than testing. Tests matching ALONE (a regular
# expression over "Suite.Test") get an entry each, under their own name.
set(GAME_TESTS_PER_SHARD 25 CACHE STRING "Tests run by one process of a test program under ctest")
set(GAME_TEST_SHARDS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GameTestShards.cmake)
set(GAME_TEST_LIST_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GameTestList.cmake)

function(game_test_entries name alone)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_entries.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT "# ctest's entries for ${name}.
set(GAME_TEST_PROGRAM [==[$<TARGET_FILE:${name}>]==])
set(GAME_TEST_NAME [==[${name}]==])
set(GAME_TEST_ALONE [==[${alone}]==])
set(GAME_TEST_PER_SHARD ${GAME_TESTS_PER_SHARD})
set(GAME_TEST_WORKDIR [==[${CMAKE_SOURCE_DIR}]==])
set(GAME_TEST_SOURCE [==[${CMAKE_SOURCE_DIR}]==])
set(GAME_TEST_BINARY [==[${CMAKE_BINARY_DIR}]==])
set(GAME_TEST_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.txt]==])
include([==[${GAME_TEST_SHARDS_SCRIPT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# The checkout a test program was built from, for the files it reads there when
# ctest gives no GAME_SOURCE_DIR. One small generated file holds it: as a
# definition on each test file it would miss the cache of a clone in another folder.
function(game_test_source_dir)
  if(TARGET game_test_source_dir)
    return()
  endif()
  set(file ${CMAKE_BINARY_DIR}/test_source_dir/test_source_dir.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "// The checkout the tests were built from.
namespace golden {
const char* BuiltSourceDir() { return R\"path(${CMAKE_SOURCE_DIR})path\"; }
}  // namespace golden
")
  add_library(game_test_source_dir STATIC ${file})
  game_warnings(game_test_source_dir)
endfunction()

function(game_test name)
  cmake_parse_arguments(ARG "" "ALONE" "SOURCES;DEPS" ${ARGN})
  game_batch_sources(${name} sources ${ARG_SOURCES})
  add_executable(${name} ${sources})
  game_include_dirs(dirs)
  target_include_directories(${name} PRIVATE ${dirs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
  game_warnings(${name})
  game_test_optimisation(${name})
  # The golden texts (uikit/golden_test_support.h) are read under the checkout.
  game_test_source_dir()
  target_link_libraries(${name} PRIVATE game_test_source_dir)
  game_use_pch(${name} test)
  game_test_entries(${name} "${ARG_ALONE}")
  # The listing is taken as the program is built, in parallel with the rest of
  # the build, rather than by ctest one program after another.
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> -DLIST=${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.txt
      -DWORKDIR=${CMAKE_SOURCE_DIR} -P ${GAME_TEST_LIST_SCRIPT}
    VERBATIM)
endfunction()

# With GAME_UNITY the generated files compile in batches too: most of a small
# file's compile is the runtime and the imported messages it shares with the
# others. A batch closes at GAME_UNITY files or at GAME_PROTO_BATCH_BYTES of
# .proto text, so the few large modules do not make one long compile. Each file
# defines two tables of the same name at file scope; the batch names them apart
# (the runtime header that names a field so is read first, untouched). ARGN is
# pairs of a generated file, as the include path sees it, and its .proto's size.
set(GAME_PROTO_BATCH_BYTES 24000 CACHE STRING "Bytes of .proto text whose generated files compile in one batch")

function(game_batch_protos target out)
  set(${out} "" PARENT_SCOPE)
  if(NOT GAME_UNITY GREATER 1)
    return()
  endif()
  set(pairs ${ARGN})
  list(LENGTH pairs length)
  set(head "// Compiles these generated files of ${target} together.\n#include <google/protobuf/generated_message_reflection.h>\n")
  set(batches "")
  set(content "")
  set(files 0)
  set(bytes 0)
  set(index 0)
  while(index LESS length)
    list(GET pairs ${index} file)
    math(EXPR next "${index} + 1")
    list(GET pairs ${next} size)
    math(EXPR index "${index} + 2")
    string(APPEND content "#define schemas game_batch_schemas_${files}\n"
      "#define file_default_instances game_batch_file_default_instances_${files}\n"
      "#include \"${file}\"\n#undef schemas\n#undef file_default_instances\n")
    math(EXPR files "${files} + 1")
    math(EXPR bytes "${bytes} + ${size}")
    if(files GREATER_EQUAL GAME_UNITY OR bytes GREATER_EQUAL GAME_PROTO_BATCH_BYTES OR index GREATER_EQUAL length)
      list(LENGTH batches batch)
      set(path ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches/batch_${batch}.cpp)
      file(CONFIGURE OUTPUT ${path} CONTENT "${head}${content}")
      list(APPEND batches ${path})
      set(content "")
      set(files 0)
      set(bytes 0)
    endif()
  endwhile()
  set(${out} ${batches} PARENT_SCOPE)
endfunction()

# Generates C++ from .proto files with protoc. ROOT is the import root: a file
# ROOT/a/b.proto is imported as "a/b.proto" and generates gen/a/b.pb.{h,cc}.
# Every ROOT given by any library is on the import path of every protoc call.
set_property(GLOBAL PROPERTY GAME_PROTO_ROOTS "")
function(game_proto_library name)
  cmake_parse_arguments(ARG "" "ROOT" "PROTOS;DEPS" ${ARGN})
  get_property(roots GLOBAL PROPERTY GAME_PROTO_ROOTS)
  list(APPEND roots ${ARG_ROOT})
  list(REMOVE_DUPLICATES roots)
  set_property(GLOBAL PROPERTY GAME_PROTO_ROOTS "${roots}")
  set(include_args "")
  foreach(r IN LISTS roots)
    list(APPEND include_args -I ${r})
  endforeach()
  set(outputs "")
  set(generated "")
  foreach(proto IN LISTS ARG_PROTOS)
    get_filename_component(abs ${proto} ABSOLUTE)
    file(RELATIVE_PATH rel ${ARG_ROOT} ${abs})
    string(REGEX REPLACE "\\.proto$" "" stem ${rel})
    set(out_cc ${GAME_GEN_DIR}/${stem}.pb.cc)
    set(out_h ${GAME_GEN_DIR}/${stem}.pb.h)
    add_custom_command(
      OUTPUT ${out_cc} ${out_h}
      COMMAND protobuf::protoc --cpp_out=${GAME_GEN_DIR} ${include_args} ${abs}
      DEPENDS ${abs} protobuf::protoc
      COMMENT "protoc ${rel}"
      VERBATIM)
    list(APPEND outputs ${out_cc} ${out_h})
    file(SIZE ${abs} proto_size)
    list(APPEND generated ${stem}.pb.cc ${proto_size})
  endforeach()
  game_batch_protos(${name} batches ${generated})
  if(batches)
    foreach(out IN LISTS outputs)
      if(out MATCHES "\\.cc$")
        set_source_files_properties(${out} PROPERTIES HEADER_FILE_ONLY ON)
      endif()
    endforeach()
  endif()
  game_library_kind(kind "")
  add_library(${name} ${kind} ${outputs} ${batches})
  target_include_directories(${name} PUBLIC ${GAME_GEN_DIR} ${Protobuf_INCLUDE_DIRS})
  target_link_libraries(${name} PUBLIC protobuf::libprotobuf ${ARG_DEPS})
  if(GAME_PCH)
    target_precompile_headers(${name} REUSE_FROM game_pch_protobuf)
  endif()
  # protoc's output keeps the address checks but not the undefined-behaviour ones:
  # their null, alignment and type checks on each generated accessor doubled its
  # compile. Every file of ours keeps both.
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*undefined")
    target_compile_options(${name} PRIVATE -fno-sanitize=undefined)
  endif()
  # Nor line tables: a report inside protoc's output names its function, which
  # says more than a line of generated code.
  target_compile_options(${name} PRIVATE ${GAME_NO_DEBUG_INFO})
endfunction()
