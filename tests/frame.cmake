# Start-up and screen flow, driven in-process on the fixed step, plus runs
# of the built game binary.
tamboro_tests(integration/frame game engine)
if(TARGET test_integration_frame)
  add_dependencies(test_integration_frame slot-tamboro)
endif()
