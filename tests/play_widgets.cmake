# Shared play widgets: number counter, experience bar, line strip.
tamboro_tests(unit/play_widgets game engine)
if(TARGET test_unit_play_widgets)
  # The player store fixtures of the data tests are reused here.
  target_compile_definitions(test_unit_play_widgets PRIVATE
    DATA_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data/data")
endif()
