# javac over every .java file below DIR: cmake -DDIR= -DJAVAC= -DOUT= -P javac_dir.cmake
file(GLOB_RECURSE files ${DIR}/*.java)
execute_process(COMMAND ${JAVAC} -encoding UTF-8 -Xlint:all -Werror -d ${OUT} ${files} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "javac failed")
endif()
