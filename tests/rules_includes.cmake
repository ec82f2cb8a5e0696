# The rules folders (data, symbols, outcome, rewards, bonus models) include no
# screen code; the second test shows the check names the offending lines.
find_program(BASH bash)
if(BASH)
  add_test(NAME rules_folders_include_no_screen_code
           COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/check_rules_includes.sh ${CMAKE_SOURCE_DIR})
  add_test(NAME rules_include_check_names_file_and_line
           COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/check_rules_includes.sh --self-test)
endif()
