# SPDX-License-Identifier: MIT
# Run by cpack on the packages it built. CMake's DEB generator stamps every file and archive
# member with the time it packs, so dpkg-deb builds each package once more from its contents
# with all time stamps at SOURCE_DATE_EPOCH: the newest release's date in CHANGELOG.md, unless
# the environment names another. Entries are sorted and owned by root either way.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
    set(epoch "${CPACK_OBLEN_SOURCE_DATE_EPOCH}")
endif()
if(NOT CPACK_OBLEN_DPKG_DEB)
    message(FATAL_ERROR "dpkg-deb is needed to build the package")
endif()

set(tree "${CPACK_TOPLEVEL_DIRECTORY}/repack")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(REMOVE_RECURSE "${tree}")
    # The umask of whoever packs must not change the modes of what is unpacked.
    execute_process(COMMAND sh -c "umask 022 && \"$0\" --raw-extract \"$1\" \"$2\""
                            "${CPACK_OBLEN_DPKG_DEB}" "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND find "${tree}" -exec touch --no-dereference "--date=@${epoch}" {} +
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "SOURCE_DATE_EPOCH=${epoch}"
                            "${CPACK_OBLEN_DPKG_DEB}" --root-owner-group -Zxz --threads-max=1
                            --build "${tree}" "${package}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
