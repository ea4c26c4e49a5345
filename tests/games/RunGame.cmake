# Runs one Lua game test. GAME is a source folder (game.json, Lua/): it is
# packaged with `tessel build` (with --bytecode when bytecode.txt exists), or,
# when hand.txt exists, by hand: each script copied under the MD5 of its
# logical name, as the file utilities expect. Then `tessel run` steps it on a
# fixed clock in a scratch data folder. The game passes when tessel exits with
# exitcode.txt's code (default 0) and its output holds the lines of
# expect.txt in order. An optional patch.cmake may alter the package;
# android.txt runs it through the substitute Android host, zip.txt (with
# android.txt) packs it into a zip archive first, control.txt is passed as the
# run's control file. server.txt runs the game beside a `tessel serve` game
# server started with the flags it holds (with_server.py; the game reads the
# address from TESSEL_GAME_SERVER, the flags from TESSEL_GAME_SERVER_FLAGS).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(pkg ${WORK}/pkg)

function(read_setting name default out)
    set(value ${default})
    if(EXISTS ${GAME}/${name})
        file(READ ${GAME}/${name} value)
        string(STRIP "${value}" value)
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

if(EXISTS ${GAME}/hand.txt)
    file(MAKE_DIRECTORY ${pkg})
    file(COPY ${GAME}/game.json DESTINATION ${pkg})
    file(GLOB_RECURSE scripts RELATIVE ${GAME}/Lua ${GAME}/Lua/*.lua)
    foreach(rel ${scripts})
        string(MD5 hashed "Lua/${rel}")
        configure_file(${GAME}/Lua/${rel} ${pkg}/${hashed}.ast COPYONLY)
    endforeach()
else()
    set(flags "")
    if(EXISTS ${GAME}/bytecode.txt)
        set(flags --bytecode)
    endif()
    execute_process(COMMAND ${TESSEL} build ${GAME} ${pkg} ${flags}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
    message("${out}${err}")
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "tessel build failed with ${rc}")
    endif()
endif()
if(EXISTS ${GAME}/patch.cmake)
    include(${GAME}/patch.cmake)
endif()

set(run_flags "")
if(EXISTS ${GAME}/android.txt)
    list(APPEND run_flags --host android)
endif()
if(EXISTS ${GAME}/zip.txt)
    execute_process(COMMAND python3 -c
        "import os,sys,zipfile; z=zipfile.ZipFile(sys.argv[2],'w',zipfile.ZIP_DEFLATED); [z.write(os.path.join(sys.argv[1],n),n) for n in sorted(os.listdir(sys.argv[1]))]"
        ${pkg} ${pkg}.zip COMMAND_ERROR_IS_FATAL ANY)
    set(pkg ${pkg}.zip)
endif()
if(EXISTS ${GAME}/control.txt)
    configure_file(${GAME}/control.txt ${WORK}/control.txt COPYONLY)
    list(APPEND run_flags --control ${WORK}/control.txt)
endif()

read_setting(frames.txt 120 frames)
read_setting(exitcode.txt 0 expected_rc)
set(launcher "")
if(EXISTS ${GAME}/server.txt)
    read_setting(server.txt "" server_flags)
    separate_arguments(server_flags UNIX_COMMAND "${server_flags}")
    set(launcher python3 ${CMAKE_CURRENT_LIST_DIR}/with_server.py ${TESSEL} ${server_flags} --)
endif()
execute_process(COMMAND ${launcher} ${TESSEL} run ${pkg} --frames ${frames} --dt 0.02 --data ${WORK}/data ${run_flags}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
set(all "${out}${err}")
message("${all}")
if(NOT "${rc}" STREQUAL "${expected_rc}")
    message(FATAL_ERROR "tessel exited with ${rc}, expected ${expected_rc}")
endif()
if(EXISTS ${GAME}/expect.txt)
    file(STRINGS ${GAME}/expect.txt wanted ENCODING UTF-8)
    set(rest "${all}")
    foreach(line ${wanted})
        string(FIND "${rest}" "${line}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "missing, in order: ${line}")
        endif()
        string(LENGTH "${line}" len)
        math(EXPR at "${at} + ${len}")
        string(SUBSTRING "${rest}" ${at} -1 rest)
    endforeach()
endif()
if(EXISTS ${GAME}/expect-log.txt)
    file(READ ${WORK}/data/Log/game.log log)
    file(STRINGS ${GAME}/expect-log.txt wanted ENCODING UTF-8)
    foreach(line ${wanted})
        string(FIND "${log}" "${line}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "missing in game.log: ${line}")
        endif()
    endforeach()
endif()
