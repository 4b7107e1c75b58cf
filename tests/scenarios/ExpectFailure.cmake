# Runs `kymorex run SCENARIO` for a scenario that must fail, with cmake -P:
#   -DKYMOREX=path of kymorex -DSCENARIO=path of the scenario file
#   [-DEXPECTED_EXIT=code] [-DEXPECTED_ERROR=text]
# It passes when kymorex exits with the code (1 when none is given) and its standard error holds
# the text, compared as written (no pattern). Without EXPECTED_ERROR the text is what follows
# "# error: " on the scenario's first line of that form.
if(NOT DEFINED EXPECTED_EXIT)
    set(EXPECTED_EXIT 1)
endif()
if(NOT DEFINED EXPECTED_ERROR)
    file(STRINGS "${SCENARIO}" EXPECTED_ERROR REGEX "^# error: " LIMIT_COUNT 1)
    string(REGEX REPLACE "^# error: " "" EXPECTED_ERROR "${EXPECTED_ERROR}")
    # file(STRINGS) gives a list: a ; of the line comes escaped.
    string(REPLACE "\\;" ";" EXPECTED_ERROR "${EXPECTED_ERROR}")
    if(EXPECTED_ERROR STREQUAL "")
        message(FATAL_ERROR "${SCENARIO} has no \"# error: \" line that says how it must fail")
    endif()
endif()
execute_process(COMMAND "${KYMOREX}" run "${SCENARIO}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "${EXPECTED_ERROR}" at)
if(NOT code STREQUAL EXPECTED_EXIT OR at EQUAL -1)
    message(FATAL_ERROR "kymorex run ${SCENARIO} exited with ${code} (${EXPECTED_EXIT} expected) and wrote\n"
                        "${err}\nwhere this was expected:\n${EXPECTED_ERROR}\n")
endif()
