# Machine packages against a local server that misbehaves on purpose.
tamboro_tests(integration/download game engine)
if(TARGET test_integration_download)
  target_compile_definitions(test_integration_download PRIVATE
    PACKAGE_SERVER="${CMAKE_CURRENT_SOURCE_DIR}/integration/download/package_server.py"
    PACKER="${CMAKE_SOURCE_DIR}/tools/packer/packer.py")
  # A session kills the built game during a download and starts it again.
  add_dependencies(test_integration_download slot-tamboro)
endif()
