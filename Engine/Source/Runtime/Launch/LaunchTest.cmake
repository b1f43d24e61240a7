# Runs the game executable once and checks its exit code and output.
#   EXE, WORK_DIR, EXPECT_EXIT: required
#   ARGS: the command line, its arguments joined by "^^"
#   MODULE: writes WORK_DIR/Varnhollow.uproject listing only this module
#   EXPECT_STDOUT, EXPECT_STDERR: regular expressions the stream must match, joined by "^^"
#   EXPECT_QUIET_STDERR: fail on any standard error output
cmake_minimum_required(VERSION 3.25)

foreach(List ARGS EXPECT_STDOUT EXPECT_STDERR)
	string(REPLACE "^^" ";" ${List} "${${List}}")
endforeach()

file(MAKE_DIRECTORY "${WORK_DIR}")
if(DEFINED MODULE)
	file(WRITE "${WORK_DIR}/Varnhollow.uproject"
		"{\"FileVersion\": 3, \"EngineAssociation\": \"4.17\", \"Modules\": [{\"Name\": \"${MODULE}\", \"Type\": \"Runtime\", \"LoadingPhase\": \"Default\"}]}\n")
endif()

execute_process(COMMAND "${EXE}" ${ARGS}
	WORKING_DIRECTORY "${WORK_DIR}"
	RESULT_VARIABLE Result
	OUTPUT_VARIABLE Output
	ERROR_VARIABLE Errors)

set(Failed FALSE)
if(NOT "${Result}" STREQUAL "${EXPECT_EXIT}")
	message(SEND_ERROR "exit code ${Result}, expected ${EXPECT_EXIT}")
	set(Failed TRUE)
endif()
# Stripped, so that "$" in a pattern means the last line.
string(STRIP "${Output}" StrippedOutput)
foreach(Pattern IN LISTS EXPECT_STDOUT)
	if(NOT StrippedOutput MATCHES "${Pattern}")
		message(SEND_ERROR "standard output does not match: ${Pattern}")
		set(Failed TRUE)
	endif()
endforeach()
foreach(Pattern IN LISTS EXPECT_STDERR)
	if(NOT Errors MATCHES "${Pattern}")
		message(SEND_ERROR "standard error does not match: ${Pattern}")
		set(Failed TRUE)
	endif()
endforeach()
if(EXPECT_QUIET_STDERR AND NOT Errors STREQUAL "")
	message(SEND_ERROR "standard error is not empty")
	set(Failed TRUE)
endif()
if(Failed)
	message(FATAL_ERROR "--- standard output ---\n${Output}--- standard error ---\n${Errors}")
endif()
