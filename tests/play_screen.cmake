# The video play screen: in-process on the game's own services, and
# sessions of the built game.
tamboro_tests(unit/play_screen game engine)
tamboro_tests(integration/play game engine)
if(TARGET test_integration_play)
  add_dependencies(test_integration_play slot-tamboro)
endif()
