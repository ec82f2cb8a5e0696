# The daily ladder and the rotary table: their rules without a screen, their
# screens on the fixed step, and sessions of the built game.
tamboro_tests(unit/daily_rotary game_rewards_models)
if(TARGET test_unit_daily_rotary)
  target_compile_definitions(test_unit_daily_rotary PRIVATE
    DATA_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data/data")
endif()
tamboro_tests(unit/daily_screens game engine)
if(TARGET test_unit_daily_screens)
  target_compile_definitions(test_unit_daily_screens PRIVATE
    DATA_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data/data")
endif()
tamboro_tests(integration/daily_rotary game engine)
if(TARGET test_integration_daily_rotary)
  add_dependencies(test_integration_daily_rotary slot-tamboro)
endif()
