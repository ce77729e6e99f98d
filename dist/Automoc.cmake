# SPDX-License-Identifier: MIT
# moc follows every include it can resolve, only to learn macros, and the ones that matter to it
# come from Qt and from the suite. CMake before 4.1 also hands it the compiler's own include
# folders, and then three quarters of moc's time go on the C++ library's headers. moc runs through
# a wrapper that leaves those folders out; it writes the same code, byte for byte.
get_target_property(oblen_real_moc Qt6::moc LOCATION)
list(TRANSFORM CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES PREPEND "\"-I" OUTPUT_VARIABLE oblen_moc_dropped)
list(TRANSFORM oblen_moc_dropped APPEND "\"")
list(JOIN oblen_moc_dropped "|" oblen_moc_dropped)
if(oblen_moc_dropped)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/moc.sh.in ${PROJECT_BINARY_DIR}/moc.sh @ONLY
                   FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                    WORLD_READ WORLD_EXECUTE)
endif()

# Turns on AUTOMOC for a target, with the wrapper above when the compiler named its folders.
function(oblen_automoc target)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    # Each source includes its own moc file, so this one is empty: a precompiled header would only
    # slow it down.
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    if(oblen_moc_dropped)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/moc.sh)
    endif()
endfunction()
