# SPDX-License-Identifier: MIT
# Run by cpack on the staged files before it builds the package: strips the programs and the
# library as Debian's dh_strip does, the debug information dropped, the compiler's .comment and
# .note sections too.
if(NOT CPACK_OBLEN_HARDENED)
    message(WARNING "This build was configured without -DOBLEN_DEB_BUILDFLAGS=ON: the package's "
                    "programs lack Debian's hardening (lintian reports hardening-no-*)")
endif()

cmake_policy(SET CMP0009 NEW) # the staged skin is a link: not followed
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK "${file}")
        continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        continue()
    endif()
    set(options --remove-section=.comment --remove-section=.note)
    if(file MATCHES "\\.so$")
        list(APPEND options --strip-unneeded)
    endif()
    execute_process(COMMAND "${CPACK_OBLEN_STRIP}" ${options} "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
