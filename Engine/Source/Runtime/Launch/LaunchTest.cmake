# Runs the game executable once and checks its exit code and output.
#   EXE, WORK_DIR, EXPECT_EXIT: required
#   ARGS: the command line, its arguments joined by "^^"
#   FRESH: empties WORK_DIR first
#   PROJECT_DIR: copies its Varnhollow.uproject and Config folder into WORK_DIR
#   MODULE: writes WORK_DIR/Varnhollow.uproject listing only this module
#   EMPTY_FILES: files to create empty in WORK_DIR, joined by "^^"
#   INPUT: the lines of WORK_DIR/Input.txt, joined by "^^"
#   EXPECT_STDOUT, EXPECT_STDERR: regular expressions the stream must match, joined by "^^"
#   EXPECT_STDERR_LINES: lines that standard error must hold exactly, joined by "^^"
#   EXPECT_QUIET_STDERR: fail on any standard error output
cmake_minimum_required(VERSION 3.25)

foreach(List ARGS EMPTY_FILES EXPECT_STDOUT EXPECT_STDERR EXPECT_STDERR_LINES)
	string(REPLACE "^^" ";" ${List} "${${List}}")
endforeach()

if(FRESH)
	file(REMOVE_RECURSE "${WORK_DIR}")
endif()
file(MAKE_DIRECTORY "${WORK_DIR}")
if(PROJECT_DIR)
	file(COPY "${PROJECT_DIR}/Varnhollow.uproject" "${PROJECT_DIR}/Config" DESTINATION "${WORK_DIR}")
endif()
foreach(Empty IN LISTS EMPTY_FILES)
	file(WRITE "${WORK_DIR}/${Empty}" "")
endforeach()
if(DEFINED INPUT)
	string(REPLACE "^^" "\n" InputText "${INPUT}")
	file(WRITE "${WORK_DIR}/Input.txt" "${InputText}\n")
endif()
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
# Searched with the line ends around it, so that only whole lines match, letter for letter.
foreach(Line IN LISTS EXPECT_STDERR_LINES)
	string(FIND "\n${Errors}" "\n${Line}\n" Found)
	if(Found EQUAL -1)
		message(SEND_ERROR "standard error has no line: ${Line}")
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
