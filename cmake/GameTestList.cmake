# Run after a test program is linked (game_test): keeps its listing of tests
# beside it, so ctest, which reads the listings one program after another when it
# starts, does not start each program again. PROGRAM, LIST and WORKDIR are given.
# A program that cannot list its tests fails no build: its listing is removed,
# and ctest's own attempt then shows why.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE listing ERROR_QUIET RESULT_VARIABLE listed TIMEOUT 120)
if(listed EQUAL 0)
  file(WRITE "${LIST}.part" "${listing}")
  file(RENAME "${LIST}.part" "${LIST}")
else()
  file(REMOVE "${LIST}")
  message(STATUS "${PROGRAM} could not list its tests (${listed}); ctest lists it again when it starts")
endif()
