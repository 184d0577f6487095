# Installs the build under a staging directory with a prefix of its own and checks what a player
# gets: each program with its data beside it, a link to it in bin/ that a shell finds, a menu entry
# whose Exec names the program under that prefix (not the one the build was configured with), and
# the icon in the icon theme. With Xvfb on the machine, a program is also started through its link
# in bin/ and must find its data (tests/install/start_installed.sh).
#   cmake -DBUILD=<build dir> -DSTAGE=<empty dir> -DSCRIPTS=<source dir>/scripts \
#         -P check_install.cmake
set(prefix /opt/morventica-check)
file(REMOVE_RECURSE "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}"
                        ${CMAKE_COMMAND} --install "${BUILD}" --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(root "${STAGE}${prefix}")
foreach(name morventica-w480 morventica-w600 morventica-640 morventica-800 morventica-r1-w480
             morventica-r1-800)
  if(NOT EXISTS "${root}/lib/morventica/${name}")
    message(FATAL_ERROR "${name} is not installed in lib/morventica")
  endif()
  # The link must lead to the program in lib/morventica: the program finds its data beside the
  # file the link resolves to. An absolute link would name the prefix outside the staging
  # directory and resolve to nothing here, as it would in a package built this way.
  if(NOT IS_SYMLINK "${root}/bin/${name}")
    message(FATAL_ERROR "bin/${name} is not a link")
  endif()
  file(REAL_PATH "${root}/bin/${name}" linked)
  file(REAL_PATH "${root}/lib/morventica/${name}" installed)
  if(NOT linked STREQUAL installed)
    message(FATAL_ERROR "bin/${name} leads to '${linked}', not to '${installed}'")
  endif()
  file(STRINGS "${root}/share/applications/${name}.desktop" exec REGEX "^Exec=")
  if(NOT exec STREQUAL "Exec=${prefix}/lib/morventica/${name}")
    message(FATAL_ERROR "${name}.desktop: '${exec}'")
  endif()
endforeach()
foreach(path lib/morventica/IMAGE/TITLEC.BMP lib/morventica/SOUND/SHOT.WAV lib/morventica/MIDI/VKT1.MID
             share/icons/hicolor/48x48/apps/morventica.png)
  if(NOT EXISTS "${root}/${path}")
    message(FATAL_ERROR "${path} is not installed")
  endif()
endforeach()

# A real start from bin/, as a shell starts it: it needs a display, so only where Xvfb is.
find_program(MORV_XVFB Xvfb)
find_program(MORV_BASH bash)
if(MORV_XVFB AND MORV_BASH)
  execute_process(COMMAND ${MORV_BASH} "${CMAKE_CURRENT_LIST_DIR}/start_installed.sh"
                          "${root}/bin/morventica-w480" "${SCRIPTS}/window_common.sh"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "bin/morventica-w480 started from the install:\n${out}")
  endif()
else()
  message(STATUS "no Xvfb: bin/morventica-w480 is not started")
endif()
file(REMOVE_RECURSE "${STAGE}")
