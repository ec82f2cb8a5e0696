# The coin flip, the card deals and the pairs board without a screen.
tamboro_tests(unit/bonus_flipdeal game_bonus_models)

# Seeded sessions of the China, Jungle, Zeus and Europe games through --bonus.
tamboro_tests(integration/bonus_flipdeal game engine)
if(TARGET test_integration_bonus_flipdeal)
  add_dependencies(test_integration_bonus_flipdeal slot-tamboro)
endif()

# Their screens on the engine's fixed step.
tamboro_tests(unit/bonus_flipdeal_screens game engine)
