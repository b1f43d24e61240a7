# Plays the demo in a copy of the project and compares the game's log with the golden log.
# The game writes its puzzle record under the project's folder, so the copy keeps the
# checkout as it was. Expects EXE, SOURCE_DIR, WORK_DIR, INPUT and GOLDEN.
set(CheckoutRecords "${SOURCE_DIR}/MyTestStrings")
set(CopyRecord "${WORK_DIR}/MyTestStrings/Test1.txt")
set(HadCheckoutRecords FALSE)
if(EXISTS "${CheckoutRecords}")
	set(HadCheckoutRecords TRUE)
endif()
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
if(NOT HadCheckoutRecords AND EXISTS "${CheckoutRecords}")
	message(FATAL_ERROR "The game wrote into the checkout: ${CheckoutRecords}")
endif()
if(NOT EXISTS "${CopyRecord}")
	message(FATAL_ERROR "The game wrote no puzzle record into the copy of the project: ${CopyRecord}")
endif()
file(READ "${CopyRecord}" Record)
string(FIND "${Output}" "puzzle record: ${Record}\n" RecordLine)
if(RecordLine EQUAL -1)
	message(FATAL_ERROR "The puzzle record \"${Record}\" is not the one the log reports")
endif()
file(READ "${GOLDEN}" Expected)
if(NOT Output STREQUAL Expected)
	message(FATAL_ERROR "The log differs from ${GOLDEN}; the game's log is in ${WORK_DIR}/Actual.log")
endif()
