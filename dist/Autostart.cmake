# SPDX-License-Identifier: MIT
# Where an install into <prefix> puts the agent's autostart entry, for the install and for the
# uninstall target alike. The desktops search only /etc/xdg/autostart: system installs put it
# there, others keep it under their prefix.
set(OBLEN_AUTOSTART_ENTRY org.oblen.kx7.Tunelink.desktop)

function(oblen_autostart_folder prefix out)
    if(prefix MATCHES "^/usr(/local)?/?$")
        set(${out} /etc/xdg/autostart PARENT_SCOPE)
    else()
        set(${out} "${prefix}/etc/xdg/autostart" PARENT_SCOPE)
    endif()
endfunction()
