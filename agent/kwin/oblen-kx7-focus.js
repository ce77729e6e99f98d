// The Oblen KX7 mouse's agent loads this script into KWin to learn which application has the
// focus: each activated window's application id goes to the agent's FocusChanged, which
// switches the mouse's profile as the user's rules say. The agent unloads it when it ends.

// The application id: the Wayland app id, or the class part of the X11 WM_CLASS. KWin 5 hands
// it over as bytes.
function applicationOf(window) {
    var id = window.resourceClass;
    if (typeof id !== "string") {
        var bytes = new Uint8Array(id);
        id = "";
        for (var i = 0; i < bytes.length; ++i) {
            id += String.fromCharCode(bytes[i]);
        }
    }
    return id;
}

function report(window) {
    if (!window) {
        return;
    }
    var id = applicationOf(window);
    if (id !== "") {
        callDBus("org.oblen.kx7.Tunelink", "/org/oblen/kx7/Agent", "org.oblen.kx7.Agent1",
                 "FocusChanged", id);
    }
}

if (workspace.windowActivated !== undefined) {
    // Plasma 6
    workspace.windowActivated.connect(report);
    report(workspace.activeWindow);
} else {
    // Plasma 5
    workspace.clientActivated.connect(report);
    report(workspace.activeClient);
}
