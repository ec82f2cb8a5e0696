# Outcome control, round driver and simulator tests.
tamboro_tests(unit/outcome game_outcome)
tamboro_tests(integration/slotsim game_outcome)
if(TARGET test_integration_slotsim)
  add_dependencies(test_integration_slotsim slotsim)
endif()
