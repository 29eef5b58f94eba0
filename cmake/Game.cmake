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

function(game_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # g++ 12 reports false overlaps inside std::string's char_traits at -O2 and above.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  game_include_dirs(dirs)
  target_include_directories(${name} PUBLIC ${dirs})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  game_warnings(${name})
endfunction()

function(game_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  game_include_dirs(dirs)
  target_include_directories(${name} PRIVATE ${dirs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  game_warnings(${name})
endfunction()

function(game_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  game_include_dirs(dirs)
  target_include_directories(${name} PRIVATE ${dirs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
  game_warnings(${name})
  # The golden texts (uikit/golden_test_support.h) are read under the checkout.
  target_compile_definitions(${name} PRIVATE GAME_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    # One value per property: discovered tests split a list property's values apart.
    PROPERTIES ENVIRONMENT "GAME_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "GAME_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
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
  endforeach()
  add_library(${name} STATIC ${outputs})
  target_include_directories(${name} PUBLIC ${GAME_GEN_DIR} ${Protobuf_INCLUDE_DIRS})
  target_link_libraries(${name} PUBLIC protobuf::libprotobuf ${ARG_DEPS})
endfunction()
