# The app tests start the built game binary.
if(TARGET test_integration_app)
  add_dependencies(test_integration_app slot-tamboro)
endif()
