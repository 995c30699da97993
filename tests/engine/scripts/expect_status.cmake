# Runs PROGRAM with ARGS (separated by |) and fails unless it exits with STATUS and
# its error output contains MATCH.
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}\n${out}\n${err}")
endif()
if(NOT MATCH STREQUAL "" AND NOT err MATCHES "${MATCH}")
  message(FATAL_ERROR "error output lacks \"${MATCH}\":\n${err}")
endif()
