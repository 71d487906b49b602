# Runs one scripted session of the program in a fresh sandbox:
#   cmake -DPROGRAM=<lumora-preview> -DSCRIPT=<file.script> -DWORK=<folder> -P RunSession.cmake
# The session's snapshots land in WORK; a failing line fails the test.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} --home ${WORK}/home --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "session ${SCRIPT} failed (${result})")
endif()
