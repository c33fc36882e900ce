# Takes the program, its plugins, its desktop entry and its icons away from PREFIX and keeps every data
# file: results, the learner list, the user's sets and any shipped set changed in the program's
# folder stay where they are. The folder itself goes only when nothing is left in it.
#
#   cmake -DPREFIX=~/.local -P desktop/uninstall.cmake

include(${CMAKE_CURRENT_LIST_DIR}/shipped.cmake)

if(NOT PREFIX)
    message(FATAL_ERROR "uninstall: give the install prefix as -DPREFIX=...")
endif()
set(folder "$ENV{DESTDIR}${PREFIX}/share/piyomoji")
set(share "$ENV{DESTDIR}${PREFIX}/share")

piyomoji_read_shipped("${folder}" names hashes)
set(gone)
foreach(name IN LISTS names)
    piyomoji_still_shipped("${folder}/${name}" "${names}" "${hashes}" "${name}" unchanged)
    if(unchanged)
        list(APPEND gone "${folder}/${name}")
    endif()
endforeach()
file(GLOB program_files LIST_DIRECTORIES false
    "${folder}/piyomoji" "${folder}/libpiyomoji-*.so" "${folder}/seikai.wav"
    "${folder}/matigai.wav" "${folder}/.shipped")
file(GLOB icons LIST_DIRECTORIES false "${share}/icons/hicolor/*/apps/piyomoji.*")
list(APPEND gone ${program_files} ${icons} "${share}/applications/piyomoji.desktop")
foreach(path IN LISTS gone)
    if(EXISTS "${path}")
        message(STATUS "Removing: ${path}")
        file(REMOVE "${path}")
    endif()
endforeach()

file(GLOB left "${folder}/*" "${folder}/.*")
if(EXISTS "${folder}" AND NOT left)
    file(REMOVE_RECURSE "${folder}")
elseif(left)
    list(LENGTH left count)
    message(STATUS "Kept ${count} data files in ${folder}")
endif()
