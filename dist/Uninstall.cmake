# SPDX-License-Identifier: MIT
# cmake -DMANIFEST=install_manifest.txt -DPREFIX_FILE=install_prefix.txt
#       -DOWN_DIRS="lib/oblen-kx7;share/doc/oblen-kx7" -P Uninstall.cmake
# Removes every file the last "cmake --install" put in place (DESTDIR respected), then the
# folders of the suite's own (OWN_DIRS, under the prefix) that are left empty. Shared folders
# (bin, share/...) stay. A manifest that names anything outside the prefix the install went
# to, but for the autostart entry, is refused whole: nothing is removed.
cmake_minimum_required(VERSION 3.25) # GLOB_RECURSE below does not follow links
include(${CMAKE_CURRENT_LIST_DIR}/Autostart.cmake)

foreach(file IN ITEMS "${MANIFEST}" "${PREFIX_FILE}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "Nothing to uninstall: ${file} is missing (cmake --install first)")
    endif()
endforeach()
file(READ "${PREFIX_FILE}" prefix)
string(STRIP "${prefix}" prefix)
if(NOT IS_ABSOLUTE "${prefix}")
    message(FATAL_ERROR "${PREFIX_FILE}: \"${prefix}\" is no absolute prefix")
endif()
oblen_autostart_folder("${prefix}" autostart)
set(autostart_entry "${autostart}/${OBLEN_AUTOSTART_ENTRY}")

file(STRINGS "${MANIFEST}" installed ENCODING UTF-8)
foreach(file IN LISTS installed)
    cmake_path(NORMAL_PATH file OUTPUT_VARIABLE normal)
    cmake_path(IS_PREFIX prefix "${file}" inside)
    if(NOT IS_ABSOLUTE "${file}" OR NOT file STREQUAL normal
       OR NOT (inside OR file STREQUAL autostart_entry))
        message(FATAL_ERROR "Refusing to uninstall: ${MANIFEST} names ${file}, which the "
                            "install into ${prefix} did not put in place")
    endif()
endforeach()

foreach(file IN LISTS installed)
    set(path "$ENV{DESTDIR}${file}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        message(STATUS "Removing ${path}")
        file(REMOVE "${path}")
    endif()
endforeach()

# Deepest folders first, so that a parent is empty by the time it is looked at.
foreach(dir IN LISTS OWN_DIRS)
    set(root "$ENV{DESTDIR}${prefix}/${dir}")
    if(IS_DIRECTORY "${root}")
        file(GLOB_RECURSE folders LIST_DIRECTORIES true "${root}/*")
        list(APPEND folders "${root}")
        list(SORT folders ORDER DESCENDING)
        foreach(folder IN LISTS folders)
            file(GLOB entries "${folder}/*" "${folder}/.*")
            if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}" AND NOT entries)
                file(REMOVE_RECURSE "${folder}")
            endif()
        endforeach()
    endif()
endforeach()
