# Read by ctest when it starts (the include file game_test_entries writes sets
# GAME_TEST_PROGRAM, GAME_TEST_NAME, GAME_TEST_ALONE, GAME_TEST_PER_SHARD,
# GAME_TEST_WORKDIR, GAME_TEST_SOURCE, GAME_TEST_BINARY and GAME_TEST_LIST).
#
# Adds the program's entries: each test matching GAME_TEST_ALONE as an entry of
# its own, named as GoogleTest names it, and the others in shards, entries named
# <program>/shard-<i>-of-<n>, each running every n-th test in one process
# (GTEST_SHARD_INDEX, GTEST_TOTAL_SHARDS). A shard prints the name of each test
# it runs and of each that fails.

if(NOT EXISTS "${GAME_TEST_PROGRAM}")
  add_test("${GAME_TEST_NAME}_NOT_BUILT" "${GAME_TEST_NAME}_NOT_BUILT")
  return()
endif()

# The listing is kept beside the program and taken again only when the program changed.
if(NOT EXISTS "${GAME_TEST_LIST}" OR "${GAME_TEST_PROGRAM}" IS_NEWER_THAN "${GAME_TEST_LIST}")
  execute_process(COMMAND "${GAME_TEST_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${GAME_TEST_WORKDIR}"
    OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE listed TIMEOUT 120)
  if(NOT listed EQUAL 0)
    # Run whole, the program shows why it cannot list its tests.
    file(REMOVE "${GAME_TEST_LIST}")
    add_test("${GAME_TEST_NAME}_NOT_LISTED" "${GAME_TEST_PROGRAM}")
    set_tests_properties("${GAME_TEST_NAME}_NOT_LISTED" PROPERTIES WORKING_DIRECTORY "${GAME_TEST_WORKDIR}")
    return()
  endif()
  file(WRITE "${GAME_TEST_LIST}" "${listing}")
endif()
file(STRINGS "${GAME_TEST_LIST}" lines)

set(suite "")
set(alone "")
set(count 0)
foreach(line IN LISTS lines)
  # "Suite.", "  Test", each perhaps followed by "  # GetParam() = ..." or "  # TypeParam = ...".
  string(REGEX REPLACE "  #.*$" "" line "${line}")
  if(line MATCHES "^  ([^ ]+)$")
    set(test "${suite}${CMAKE_MATCH_1}")
    if(NOT GAME_TEST_ALONE STREQUAL "" AND test MATCHES "${GAME_TEST_ALONE}")
      list(APPEND alone "${test}")
    else()
      math(EXPR count "${count} + 1")
    endif()
  elseif(line MATCHES "^([^ ]+\\.)$")
    set(suite "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(environment "GAME_SOURCE_DIR=${GAME_TEST_SOURCE}")
set(modification "GAME_BINARY_DIR=set:${GAME_TEST_BINARY}")

# The tests kept alone are the slow ones (the roads): on a first run, with no
# timings kept yet, ctest starts them first, so the longest does not start last.
foreach(test IN LISTS alone)
  add_test("${test}" "${GAME_TEST_PROGRAM}" "--gtest_filter=${test}")
  set_tests_properties("${test}" PROPERTIES
    COST 1000
    WORKING_DIRECTORY "${GAME_TEST_WORKDIR}"
    ENVIRONMENT "${environment}"
    ENVIRONMENT_MODIFICATION "${modification}")
endforeach()

if(count EQUAL 0)
  return()
endif()
set(filter "")
if(alone)
  list(JOIN alone ":" others)
  set(filter "--gtest_filter=-${others}")
endif()
math(EXPR shards "(${count} + ${GAME_TEST_PER_SHARD} - 1) / ${GAME_TEST_PER_SHARD}")
math(EXPR last "${shards} - 1")
foreach(index RANGE ${last})
  math(EXPR shown "${index} + 1")
  set(entry "${GAME_TEST_NAME}/shard-${shown}-of-${shards}")
  add_test("${entry}" "${GAME_TEST_PROGRAM}" ${filter})
  set_tests_properties("${entry}" PROPERTIES
    WORKING_DIRECTORY "${GAME_TEST_WORKDIR}"
    ENVIRONMENT "${environment};GTEST_SHARD_INDEX=${index};GTEST_TOTAL_SHARDS=${shards}"
    ENVIRONMENT_MODIFICATION "${modification}")
endforeach()

# With GAME_TEST_SHUFFLE_SEED set when ctest starts (CI sets it), the program also runs once
# whole, but for the tests kept alone, its tests in the order that seed shuffles them (GoogleTest
# takes 1 to 99999): a test that holds only after the tests its shard runs before it, or that
# leaves something behind for a later one, fails there. The entry prints the seed it ran with.
set(seed "$ENV{GAME_TEST_SHUFFLE_SEED}")
if(NOT seed STREQUAL "")
  set(entry "${GAME_TEST_NAME}/whole-shuffled")
  add_test("${entry}" "${GAME_TEST_PROGRAM}" ${filter} --gtest_shuffle "--gtest_random_seed=${seed}")
  set_tests_properties("${entry}" PROPERTIES
    LABELS whole
    COST ${count}
    WORKING_DIRECTORY "${GAME_TEST_WORKDIR}"
    ENVIRONMENT "${environment}"
    ENVIRONMENT_MODIFICATION "${modification}")
endif()
