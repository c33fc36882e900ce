# Install-time step of the desktop entry: written for where the program's folder now lies, so
# the menu starts the installed program. Needs PIYOMOJI_DESKTOP_TEMPLATE.

set(folder "${CMAKE_INSTALL_PREFIX}/share/piyomoji")
# Exec takes its program between double quotes, with ", `, $ and \ escaped by a backslash; the
# entry's own string escaping then doubles every backslash.
set(exec "${folder}/piyomoji")
foreach(special "\\" "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" exec "${exec}")
endforeach()
string(REPLACE "\\" "\\\\" PIYOMOJI_EXEC "\"${exec}\"")
string(REPLACE "\\" "\\\\" PIYOMOJI_PATH "${folder}")
set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/piyomoji.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${PIYOMOJI_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
# Tell the desktop about the new entry and icons where it keeps caches; without the tools the
# menu finds them at its next start.
if(NOT DEFINED ENV{DESTDIR})
    find_program(update_desktop update-desktop-database)
    if(update_desktop)
        execute_process(COMMAND "${update_desktop}" -q "${CMAKE_INSTALL_PREFIX}/share/applications")
    endif()
    find_program(update_icons gtk-update-icon-cache)
    if(update_icons AND EXISTS "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/index.theme")
        execute_process(COMMAND "${update_icons}" -q -t "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor")
    endif()
endif()
