# The bomb picks and the third-of-a-kind collections: their rules without a
# screen, and their screens on the engine's fixed step.
tamboro_tests(unit/bonus_hidden game_bonus_models)
tamboro_tests(unit/bonus_hidden_screens game engine)

# Seeded sessions of these games through --bonus.
tamboro_tests(integration/bonus_hidden game engine)
if(TARGET test_integration_bonus_hidden)
  add_dependencies(test_integration_bonus_hidden slot-tamboro)
endif()
