# The lobby map: its model, the scroll container, the page layers with their
# dialogs and keys in-process, and sessions of the built game.
tamboro_tests(unit/lobby_map game engine)
if(TARGET test_unit_lobby_map)
  # The player store fixtures of the data tests are reused here.
  target_compile_definitions(test_unit_lobby_map PRIVATE
    DATA_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data/data")
endif()
tamboro_tests(integration/lobby game engine)
if(TARGET test_integration_lobby)
  add_dependencies(test_integration_lobby slot-tamboro)
endif()
