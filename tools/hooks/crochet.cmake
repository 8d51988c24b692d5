# At configure time, in a git checkout of this tree, tools/hooks/pre-commit is copied into the
# hooks folder git reports, so that the format check runs before each commit with nothing to
# set up by hand. A pre-commit hook already there is never replaced: it may be the user's own.
# The copy only calls the checkout's tools/verifie_style.sh, so it stays current as that does.
if(NOT VIROL_GIT_HOOK)
  return()
endif()
find_package(Git QUIET)
if(NOT GIT_FOUND)
  return()
endif()
execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --git-path hooks
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} RESULT_VARIABLE statut OUTPUT_VARIABLE sortie ERROR_QUIET
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT statut EQUAL 0)
  return()  # not a git checkout: a source archive
endif()
string(REPLACE "\n" ";" sortie "${sortie}")
list(GET sortie 0 racine)
list(GET sortie 1 crochets)
# Only at the top of its own checkout, not as a folder of another project's.
file(REAL_PATH "${racine}" racine)
file(REAL_PATH "${PROJECT_SOURCE_DIR}" source)
if(NOT racine STREQUAL source)
  return()
endif()
cmake_path(ABSOLUTE_PATH crochets BASE_DIRECTORY ${PROJECT_SOURCE_DIR} NORMALIZE)
set(notre ${PROJECT_SOURCE_DIR}/tools/hooks/pre-commit)
set(cible ${crochets}/pre-commit)
if(EXISTS ${cible})
  file(READ ${cible} present)
  file(READ ${notre} attendu)
  if(NOT present STREQUAL attendu)
    message(STATUS "${cible} is not tools/hooks/pre-commit: left as it is "
      "(the format check is tools/verifie_style.sh --format)")
  endif()
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E make_directory ${crochets} RESULT_VARIABLE statut)
if(statut EQUAL 0)
  file(COPY_FILE ${notre} ${cible} RESULT statut)
endif()
if(statut EQUAL 0)
  message(STATUS "Pre-commit hook put in place: ${cible}")
else()
  message(STATUS "The pre-commit hook could not be put in ${crochets}: ${statut}")
endif()
