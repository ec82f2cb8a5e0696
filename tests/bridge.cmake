# The platform bridge: unit tests, the desktop dialogs headless, and the JNI
# side inside a real Java VM (the Debian JDK) under -Xcheck:jni.
tamboro_tests(unit/bridge game_bridge engine)
if(TARGET test_unit_bridge)
  target_compile_definitions(test_unit_bridge PRIVATE DATA_TEST_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data/data")
  # Notification objects are autoreleased: drained after each test as a frame would.
  target_sources(test_unit_bridge PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/unit/data/AutoreleaseDrain.cpp)
endif()
tamboro_tests(integration/bridge game engine)

# The exported natives of the library the Java part loads.
add_test(NAME bridge_library_exports
         COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIB=$<TARGET_FILE:tamboro_jni>
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/bridge/check_exports.cmake)

find_program(TAMBORO_JAVAC javac HINTS /usr/lib/jvm/default-java/bin NO_CACHE)
find_program(TAMBORO_JAVA java HINTS /usr/lib/jvm/default-java/bin NO_CACHE)
if(NOT TAMBORO_JAVAC OR NOT TAMBORO_JAVA)
  message(FATAL_ERROR "java/javac not found: install default-jdk-headless (scripts/deps does)")
endif()

# The library the JVM tests load: the game's entry points plus the test
# host's natives.
add_library(tamboro_jni_testhost SHARED ${TAMBORO_JNI_ENTRY} ${CMAKE_CURRENT_SOURCE_DIR}/bridge/native/BridgeTestHost.cpp)
target_link_libraries(tamboro_jni_testhost PRIVATE game_bridge)

# The Java stand-ins and the test host, compiled twice: as they are, and
# with four methods the game calls renamed away.
set(java_src ${CMAKE_CURRENT_SOURCE_DIR}/bridge/java)
file(GLOB_RECURSE java_files CONFIGURE_DEPENDS ${java_src}/*.java)
set(java_out ${CMAKE_CURRENT_BINARY_DIR}/bridge)
set(missing_methods "jniBuyItem;jniGetFacebookStatus;JniGetCurrentMarket;jniSendEmail")
add_custom_command(
  OUTPUT ${java_out}/classes.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${java_out}/classes
  COMMAND ${TAMBORO_JAVAC} -encoding UTF-8 -Xlint:all -Werror -d ${java_out}/classes ${java_files}
  COMMAND ${CMAKE_COMMAND} -E touch ${java_out}/classes.stamp
  DEPENDS ${java_files}
  COMMENT "javac: bridge stand-ins and test host" VERBATIM)
add_custom_command(
  OUTPUT ${java_out}/classes-missing.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${java_out}/missing-src ${java_out}/classes-missing
  COMMAND ${CMAKE_COMMAND} -DSRC=${java_src} -DOUT=${java_out}/missing-src "-DMETHODS=${missing_methods}"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/bridge/missing_methods.cmake
  COMMAND ${CMAKE_COMMAND} -DDIR=${java_out}/missing-src -DJAVAC=${TAMBORO_JAVAC} -DOUT=${java_out}/classes-missing
          -P ${CMAKE_CURRENT_SOURCE_DIR}/bridge/javac_dir.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${java_out}/classes-missing.stamp
  DEPENDS ${java_files} ${CMAKE_CURRENT_SOURCE_DIR}/bridge/missing_methods.cmake
  COMMENT "javac: bridge stand-ins without some methods" VERBATIM)
add_custom_target(bridge_java ALL DEPENDS ${java_out}/classes.stamp ${java_out}/classes-missing.stamp)
add_dependencies(tamboro_jni_testhost bridge_java)

# A sanitized library needs its runtime first in the VM; the VM's own
# signals and allocations are not ours to report.
set(jvm_env "")
if(TAMBORO_SANITIZE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so OUTPUT_VARIABLE asan_lib
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(jvm_env "LD_PRELOAD=${asan_lib}"
      "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1:use_sigaltstack=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

function(bridge_jvm_test scenario classes)
  add_test(NAME bridge_jvm_${scenario}
           COMMAND ${TAMBORO_JAVA} -Xcheck:jni -Xmx256m -XX:+UseSerialGC -cp ${java_out}/${classes}
                   tamboro.bridgetest.BridgeTestHost ${scenario} $<TARGET_FILE:tamboro_jni_testhost>
                   ${java_out}/data/${scenario} ${TAMBORO_ASSET_DIR}/data ${ARGN})
  # -Xcheck:jni reports misuse as warnings and goes on: any is a failure.
  set_tests_properties(bridge_jvm_${scenario} PROPERTIES
    ENVIRONMENT "${jvm_env}"
    PASS_REGULAR_EXPRESSION "ok ${scenario}"
    FAIL_REGULAR_EXPRESSION "WARNING|FATAL|AddressSanitizer|runtime error|FAIL ")
endfunction()

bridge_jvm_test(calltable classes ${CMAKE_CURRENT_SOURCE_DIR}/bridge/golden/calltable.txt)
bridge_jvm_test(queries classes)
bridge_jvm_test(purchase_sync classes)
bridge_jvm_test(purchase_worker classes)
bridge_jvm_test(purchase_twice classes)
bridge_jvm_test(purchase_failure classes)
bridge_jvm_test(offer classes)
bridge_jvm_test(kill_restart classes)
bridge_jvm_test(missing classes-missing)
bridge_jvm_test(stress classes)
# The session tests start the built game.
if(TARGET test_integration_bridge)
  add_dependencies(test_integration_bridge slot-tamboro)
endif()
