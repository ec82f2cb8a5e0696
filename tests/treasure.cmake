# The treasure chests, the social and video rewards: their rules without a
# screen.
tamboro_tests(unit/treasure game_rewards_models)
if(TARGET test_unit_treasure)
  target_compile_definitions(test_unit_treasure PRIVATE
    DATA_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data/data")
endif()
# The treasure screen and the dialogs on the fixed step.
tamboro_tests(unit/treasure_screens game engine)
# A rewarded video on the desktop over the lobby overlay, and a kill while
# it plays.
tamboro_tests(unit/video_reward game engine)
