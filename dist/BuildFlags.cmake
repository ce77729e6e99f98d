# SPDX-License-Identifier: MIT
# With OBLEN_DEB_BUILDFLAGS the suite compiles and links with the flags Debian builds its
# packages with (dpkg-buildflags): fortified functions, stack protector, full RELRO with
# immediate binding. They go before the build type's flags, so a Release build keeps -O3.
option(OBLEN_DEB_BUILDFLAGS "Compile and link with the hardening flags of dpkg-buildflags (for packages)" OFF)
if(NOT OBLEN_DEB_BUILDFLAGS)
    return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
# The packager's own choice, or every hardening feature Debian has.
if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
    set(maint_options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
else()
    set(maint_options "hardening=+all")
endif()

function(oblen_deb_buildflags name out)
    # Run from the source folder: the flags map it to "." in the debug information.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
                            ${DPKG_BUILDFLAGS} --get ${name}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${flags}" PARENT_SCOPE)
endfunction()

oblen_deb_buildflags(CPPFLAGS cppflags)
oblen_deb_buildflags(CXXFLAGS cxxflags)
oblen_deb_buildflags(LDFLAGS ldflags)
# Fortified glibc declares write() and its kind warn_unused_result, which GCC reports even where
# the code discards the result on purpose with (void).
string(PREPEND CMAKE_CXX_FLAGS "${cppflags} ${cxxflags} -Wno-unused-result ")
foreach(kind EXE SHARED MODULE)
    string(PREPEND CMAKE_${kind}_LINKER_FLAGS "${ldflags} ")
endforeach()
message(STATUS "dpkg-buildflags: ${cppflags} ${cxxflags} / ${ldflags}")
