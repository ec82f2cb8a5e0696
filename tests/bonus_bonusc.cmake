# The race and escape games' rules without a screen.
tamboro_tests(unit/bonus_race game_bonus_models)
tamboro_tests(unit/bonus_escape game_bonus_models)

# Their sessions through --bonus.
tamboro_tests(integration/bonus_race_escape game engine)
if(TARGET test_integration_bonus_race_escape)
  add_dependencies(test_integration_bonus_race_escape slot-tamboro)
endif()

# Their screens on the engine's fixed step.
tamboro_tests(unit/bonus_race_screens game engine)
