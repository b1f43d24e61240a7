# Runs the reflection header tool over a module's headers.
#
#   varnhollow_reflect(TARGET <target> MODULE <Name> PACKAGE </Script/Name> API <MACRO>
#                      HEADERS <headers in registration order...>
#                      [IMPORTS <targets whose reflected types this module uses...>]
#                      [ROOT <project root, default CMAKE_SOURCE_DIR>])
#
# Generates into ${CMAKE_CURRENT_BINARY_DIR}/Generated/<Name>/: <Header>.generated.h per
# header, <Name>.init.gen.cpp (added to the target) and <Name>.types.json (published as
# the target property VARNHOLLOW_TYPES_JSON for modules that import this one).
#
#   varnhollow_header_tool_tests()
#
# Registers the tool's own unit tests with CTest.

include_guard(GLOBAL)

find_package(Python3 COMPONENTS Interpreter REQUIRED)

get_filename_component(VARNHOLLOW_HEADER_TOOL_DIR "${CMAKE_CURRENT_LIST_DIR}/../Engine/Source/Programs/HeaderTool" ABSOLUTE)
set(VARNHOLLOW_HEADER_TOOL_DIR "${VARNHOLLOW_HEADER_TOOL_DIR}" CACHE INTERNAL "Folder of the reflection header tool")

function(varnhollow_reflect)
	cmake_parse_arguments(PARSE_ARGV 0 ARG "" "TARGET;MODULE;PACKAGE;API;ROOT" "HEADERS;IMPORTS")
	foreach(required TARGET MODULE PACKAGE API HEADERS)
		if(NOT ARG_${required})
			message(FATAL_ERROR "varnhollow_reflect: ${required} is required")
		endif()
	endforeach()
	if(ARG_UNPARSED_ARGUMENTS)
		message(FATAL_ERROR "varnhollow_reflect: unexpected arguments: ${ARG_UNPARSED_ARGUMENTS}")
	endif()
	if(NOT ARG_ROOT)
		set(ARG_ROOT "${CMAKE_SOURCE_DIR}")
	endif()

	set(tool "${VARNHOLLOW_HEADER_TOOL_DIR}/HeaderTool.py")
	file(GLOB tool_sources CONFIGURE_DEPENDS "${VARNHOLLOW_HEADER_TOOL_DIR}/*.py")
	set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/Generated/${ARG_MODULE}")
	set(init_cpp "${out_dir}/${ARG_MODULE}.init.gen.cpp")
	set(types_json "${out_dir}/${ARG_MODULE}.types.json")
	# Touched on every run: the tool leaves unchanged files alone, so their times cannot
	# tell the build that it ran.
	set(stamp "${out_dir}/${ARG_MODULE}.stamp")

	set(headers "")
	set(generated "")
	foreach(header IN LISTS ARG_HEADERS)
		get_filename_component(header "${header}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
		list(APPEND headers "${header}")
		get_filename_component(stem "${header}" NAME_WLE)
		list(APPEND generated "${out_dir}/${stem}.generated.h")
	endforeach()

	set(import_args "")
	set(import_files "")
	foreach(imported IN LISTS ARG_IMPORTS)
		set(json "$<TARGET_PROPERTY:${imported},VARNHOLLOW_TYPES_JSON>")
		list(APPEND import_args --import "${json}")
		list(APPEND import_files "${json}")
	endforeach()

	add_custom_command(
		OUTPUT "${stamp}"
		BYPRODUCTS ${generated} "${init_cpp}" "${types_json}"
		COMMAND "${Python3_EXECUTABLE}" "${tool}"
			--module "${ARG_MODULE}" --package "${ARG_PACKAGE}" --api "${ARG_API}"
			--root "${ARG_ROOT}" --out "${out_dir}" ${import_args} ${headers}
		COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
		DEPENDS ${headers} ${tool_sources} ${import_files}
		COMMENT "HeaderTool: reflecting ${ARG_MODULE}"
		VERBATIM)

	set(reflect_target "${ARG_TARGET}_HeaderTool")
	add_custom_target("${reflect_target}" DEPENDS "${stamp}")
	add_dependencies("${ARG_TARGET}" "${reflect_target}")
	foreach(imported IN LISTS ARG_IMPORTS)
		add_dependencies("${reflect_target}" "${imported}_HeaderTool")
	endforeach()

	target_sources("${ARG_TARGET}" PRIVATE "${init_cpp}")
	target_include_directories("${ARG_TARGET}" PUBLIC "${out_dir}")
	set_target_properties("${ARG_TARGET}" PROPERTIES VARNHOLLOW_TYPES_JSON "${types_json}")
endfunction()

function(varnhollow_header_tool_tests)
	add_test(NAME HeaderTool
		COMMAND "${Python3_EXECUTABLE}" -B -m unittest discover
			-s "${VARNHOLLOW_HEADER_TOOL_DIR}/Tests" -t "${VARNHOLLOW_HEADER_TOOL_DIR}"
		WORKING_DIRECTORY "${VARNHOLLOW_HEADER_TOOL_DIR}")
endfunction()
