# Bonus game rules without a screen: the catalogue, the pick-a-prize climb,
# the result counter, the x N reel and the pending prize.
tamboro_tests(unit/bonus game_bonus_models)
if(TARGET test_unit_bonus)
  target_compile_definitions(test_unit_bonus PRIVATE
    DATA_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data/data")
endif()

# Sessions of the built game through --bonus.
tamboro_tests(integration/bonus game engine)
if(TARGET test_integration_bonus)
  add_dependencies(test_integration_bonus slot-tamboro)
endif()

# The bonus screens on the engine's fixed step.
tamboro_tests(unit/bonus_screens game engine)
