# SPDX-License-Identifier: MIT
# Half the time of compiling a Qt source goes into Qt's, Google Test's and the C++ library's
# headers. They are compiled once per set of compile options into a precompiled header, and
# every target that links what the header holds reuses it. GCC and clang take a precompiled
# header only with the macros and options it was made with, so it holds no header whose meaning
# depends on what differs between targets (which Qt modules they link, QtTest's folders); a
# mismatch fails the build (-Winvalid-pch with -Werror), it never silently slows it down.

# The headers most sources include. GCC reads all of a precompiled header for each source, about
# a second per 200 MB: a whole Qt module would cost more than it saves.
set(oblen_precompiled_std <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map>
                          <memory> <optional> <span> <string> <string_view> <vector>)
set(oblen_precompiled_qt <QObject> <QString> <QTimer> <QVariant> <QImage> <QPainter> <QKeyEvent>
                         <QWidget> <QApplication> <QDBusAbstractAdaptor> <QDBusArgument>
                         <QDBusConnection> <QDBusMessage>)

# Makes precompiled header NAME of the C++ library's headers, with QT Qt's, and HEADERS, for the
# targets of this folder and the folders below it that link Qt (with QT) and every library of
# LINKS. A folder may have several; a target takes the first that fits.
function(oblen_precompiled_headers name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "LINKS;HEADERS")
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} STATIC ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    set(headers ${oblen_precompiled_std} ${arg_HEADERS})
    if(arg_QT)
        # Only QtCore's macros: GCC wants each macro the header was made with on every user too,
        # and a target of QtCore alone has no QT_GUI_LIB. No header here looks at those macros.
        target_link_libraries(${name} PRIVATE Qt6::Core)
        foreach(module Gui Widgets DBus)
            target_include_directories(${name} SYSTEM PRIVATE
                                       $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        endforeach()
        list(APPEND headers ${oblen_precompiled_qt})
    endif()
    target_precompile_headers(${name} PRIVATE ${headers})
    set_target_properties(${name} PROPERTIES OBLEN_PRECOMPILED_FOR "${arg_LINKS}"
                                             OBLEN_PRECOMPILED_QT ${arg_QT})
    list(APPEND OBLEN_PRECOMPILED ${name})
    set(OBLEN_PRECOMPILED ${OBLEN_PRECOMPILED} PARENT_SCOPE)
endfunction()

# Whether TARGET's sources are compiled with the usage requirements of LIBRARY: it links it
# directly, or through a target that passes it on.
function(oblen_compiles_with target library out)
    get_target_property(direct ${target} LINK_LIBRARIES)
    set(pending ${direct})
    set(seen)
    while(pending)
        list(POP_FRONT pending dep)
        if(dep STREQUAL library)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
        if(NOT TARGET ${dep} OR dep IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${dep})
        get_target_property(passed ${dep} INTERFACE_LINK_LIBRARIES)
        if(passed)
            list(FILTER passed EXCLUDE REGEX "^\\$<LINK_ONLY:")
            list(APPEND pending ${passed})
        endif()
    endwhile()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

# The first of HEADERS whose libraries TARGET links, in OUT (empty when none fits). A header fits
# a target only if both have Qt or neither: Qt's targets are position-independent code.
function(oblen_fitting_precompiled_headers target headers out)
    oblen_compiles_with(${target} Qt6::Core with_qt)
    foreach(header ${headers})
        get_target_property(needs ${header} OBLEN_PRECOMPILED_FOR)
        get_target_property(qt ${header} OBLEN_PRECOMPILED_QT)
        set(fits TRUE)
        if(NOT qt STREQUAL with_qt)
            set(fits FALSE)
        endif()
        foreach(library ${needs})
            oblen_compiles_with(${target} ${library} links)
            if(NOT links)
                set(fits FALSE)
            endif()
        endforeach()
        if(fits)
            set(${out} ${header} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# Gives each compiled target under DIR the precompiled header of its folder that fits it, unless
# it sets DISABLE_PRECOMPILE_HEADERS. Call it once every target exists.
function(oblen_reuse_precompiled_headers dir)
    get_directory_property(headers DIRECTORY ${dir} DEFINITION OBLEN_PRECOMPILED)
    get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        # clang also wants the same symbol visibility.
        get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
        get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
        if(target IN_LIST headers OR NOT type MATCHES "EXECUTABLE|_LIBRARY$"
           OR type STREQUAL "INTERFACE_LIBRARY" OR visibility OR disabled)
            continue()
        endif()
        oblen_fitting_precompiled_headers(${target} "${headers}" header)
        if(header)
            target_precompile_headers(${target} REUSE_FROM ${header})
        endif()
    endforeach()
    get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
    foreach(subdir ${subdirs})
        oblen_reuse_precompiled_headers(${subdir})
    endforeach()
endfunction()
