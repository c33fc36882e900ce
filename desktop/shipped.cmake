# The list of shipped files a program folder received, ".shipped" in that folder: one line a
# file, its SHA-256, two blanks, its name. It tells the shipped sets we put there, unchanged,
# from files that are the user's: only the former are ever replaced or removed.

# The names listed in FOLDER's list, into OUT_NAMES; each name's hash into shipped_hash_<i>
# by position, read back with piyomoji_shipped_hash().
function(piyomoji_read_shipped folder out_names out_hashes)
    set(names)
    set(hashes)
    if(EXISTS "${folder}/.shipped")
        file(STRINGS "${folder}/.shipped" lines ENCODING UTF-8)
        foreach(line IN LISTS lines)
            if(line MATCHES "^([0-9a-f]+)  (.+)$")
                list(APPEND hashes "${CMAKE_MATCH_1}")
                list(APPEND names "${CMAKE_MATCH_2}")
            endif()
        endforeach()
    endif()
    set(${out_names} "${names}" PARENT_SCOPE)
    set(${out_hashes} "${hashes}" PARENT_SCOPE)
endfunction()

# The hash NAME had when it was installed, or an empty text when it was not.
function(piyomoji_shipped_hash names hashes name out)
    list(FIND names "${name}" at)
    set(hash "")
    if(at GREATER -1)
        list(GET hashes ${at} hash)
    endif()
    set(${out} "${hash}" PARENT_SCOPE)
endfunction()

# Whether the file PATH is still the shipped file NAME as it was installed.
function(piyomoji_still_shipped path names hashes name out)
    set(result FALSE)
    piyomoji_shipped_hash("${names}" "${hashes}" "${name}" before)
    if(before AND EXISTS "${path}")
        file(SHA256 "${path}" present)
        if(present STREQUAL before)
            set(result TRUE)
        endif()
    endif()
    set(${out} ${result} PARENT_SCOPE)
endfunction()
