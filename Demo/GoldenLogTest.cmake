# Plays the demo in a copy of the project and compares the game's log with the golden log.
# Expects EXE, SOURCE_DIR, WORK_DIR, INPUT and GOLDEN.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(COPY "${SOURCE_DIR}/Varnhollow.uproject" "${SOURCE_DIR}/Config" DESTINATION "${WORK_DIR}")
execute_process(
	COMMAND "${EXE}" "${WORK_DIR}/Varnhollow.uproject" "-input=${INPUT}"
	WORKING_DIRECTORY "${WORK_DIR}"
	OUTPUT_VARIABLE Output
	ERROR_VARIABLE Errors
	RESULT_VARIABLE Result)
file(WRITE "${WORK_DIR}/Actual.log" "${Output}")
if(NOT Result EQUAL 0)
	message(FATAL_ERROR "The game exited with ${Result}:\n${Errors}")
endif()
if(NOT Errors STREQUAL "")
	message(FATAL_ERROR "The game wrote to standard error:\n${Errors}")
endif()
file(READ "${GOLDEN}" Expected)
if(NOT Output STREQUAL Expected)
	message(FATAL_ERROR "The log differs from ${GOLDEN}; the game's log is in ${WORK_DIR}/Actual.log")
endif()
