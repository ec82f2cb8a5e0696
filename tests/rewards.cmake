# Reward rules without a screen: the lobby roll.
tamboro_tests(unit/rewards game_rewards_models)
if(TARGET test_unit_rewards)
  # The player store fixtures of the data tests are reused here.
  target_compile_definitions(test_unit_rewards PRIVATE
    DATA_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data/data")
endif()
