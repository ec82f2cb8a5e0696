# Drop mode: the cascade rules, the simulator's cascades, seeded sessions.
tamboro_tests(unit/drop game_outcome)
tamboro_tests(integration/drop game_outcome)
if(TARGET test_integration_drop)
  add_dependencies(test_integration_drop slotsim slot-tamboro)
endif()
# The reels' specials (square, reels turning wild, multiplier wilds) in
# sessions of the built game.
tamboro_tests(integration/reel_specials game_outcome)
if(TARGET test_integration_reel_specials)
  add_dependencies(test_integration_reel_specials slot-tamboro)
endif()
# The drop-mode play screen in-process: the sprite grid through cascades
# and machine changes.
tamboro_tests(unit/drop_screen game engine)
# The reels' specials on the play screen in-process.
tamboro_tests(unit/reel_specials_screen game engine)
