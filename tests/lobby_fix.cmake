# The lobby overlay and the shared placeholder dialog on the fixed step, and
# sessions of the built game in the lobby.
tamboro_tests(unit/lobby_fix game engine)
tamboro_tests(integration/lobby_fix game engine)
if(TARGET test_integration_lobby_fix)
  add_dependencies(test_integration_lobby_fix slot-tamboro)
endif()
