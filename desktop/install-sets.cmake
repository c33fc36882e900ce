# Install-time step of the program's folder: brings in the shipped problem sets without ever
# replacing a file that is not ours as we left it. Needs PIYOMOJI_SHIPPED_SETS, the shipped
# sets' folder in the source tree.
#
# A shipped set is written when the folder has no file of its name, or when the file there is
# still the one installed before; a file of that name that was changed there, or that was never
# installed, is kept and reported. The user's own files are never touched: they are not shipped.

include(${CMAKE_CURRENT_LIST_DIR}/shipped.cmake)

set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/piyomoji")
file(MAKE_DIRECTORY "${folder}")
piyomoji_read_shipped("${folder}" old_names old_hashes)

set(lines)
set(handled)
file(GLOB sets LIST_DIRECTORIES false "${PIYOMOJI_SHIPPED_SETS}/*.ka[1-6]")
foreach(source IN LISTS sets)
    get_filename_component(name "${source}" NAME)
    file(SHA256 "${source}" shipped)
    set(target "${folder}/${name}")
    set(ours TRUE)
    if(EXISTS "${target}")
        file(SHA256 "${target}" present)
        piyomoji_still_shipped("${target}" "${old_names}" "${old_hashes}" "${name}" unchanged)
        if(NOT present STREQUAL shipped AND NOT unchanged)
            set(ours FALSE)
        endif()
    endif()
    if(ours)
        file(COPY_FILE "${source}" "${target}" ONLY_IF_DIFFERENT)
        list(APPEND lines "${shipped}  ${name}")
    else()
        message(STATUS "Kept, changed in the program's folder: ${target}")
    endif()
    list(APPEND handled "${name}")
endforeach()
# A set shipped before and no longer stays ours while unchanged, so uninstalling takes it.
foreach(name IN LISTS old_names)
    list(FIND handled "${name}" at)
    if(at EQUAL -1)
        piyomoji_still_shipped("${folder}/${name}" "${old_names}" "${old_hashes}" "${name}" unchanged)
        if(unchanged)
            piyomoji_shipped_hash("${old_names}" "${old_hashes}" "${name}" hash)
            list(APPEND lines "${hash}  ${name}")
        endif()
    endif()
endforeach()
list(JOIN lines "\n" text)
file(WRITE "${folder}/.shipped" "${text}\n")
list(LENGTH sets count)
message(STATUS "Program folder: ${folder} (${count} shipped sets)")
