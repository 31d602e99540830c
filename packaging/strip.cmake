# Run by CPack on its staging tree before packing: strips the programs the
# way Debian's own packages are stripped, symbols and the compiler's .comment
# and .note sections alike.
set(bin "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_ORVANT_BINDIR}")
file(GLOB programs "${bin}/*")
if(NOT programs)
  message(FATAL_ERROR "no programs in ${bin}")
endif()
foreach(program ${programs})
  execute_process(
    COMMAND strip --remove-section=.comment --remove-section=.note ${program}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "strip failed on ${program}")
  endif()
endforeach()
