# Drop mode: the cascade rules, the simulator's cascades, seeded sessions.
tamboro_tests(unit/drop game_outcome)
tamboro_tests(integration/drop game_outcome)
if(TARGET test_integration_drop)
  add_dependencies(test_integration_drop slotsim slot-tamboro)
endif()
