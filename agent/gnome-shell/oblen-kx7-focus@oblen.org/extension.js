// Tells the Oblen KX7 mouse's agent (tunelink) which application has the focus: the agent
// switches the mouse's profile as the user's rules say. The focus window's class is the
// Wayland app id, or the class part of the X11 WM_CLASS. GNOME Shell 45 and later; the
// extension for 40-44 does the same in the older module style.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

const AGENT = 'org.oblen.kx7.Tunelink';

export default class FocusReporter extends Extension {
    enable() {
        this._lastId = null;
        this._focusHandler = global.display.connect('notify::focus-window',
            () => this._report(false));
        // An agent that starts (again) after the shell learns the focus at once.
        this._agentWatch = Gio.bus_watch_name(Gio.BusType.SESSION, AGENT,
            Gio.BusNameWatcherFlags.NONE, () => this._report(true), null);
    }

    disable() {
        global.display.disconnect(this._focusHandler);
        Gio.bus_unwatch_name(this._agentWatch);
        this._focusHandler = null;
        this._agentWatch = null;
    }

    _report(again) {
        const window = global.display.focus_window;
        const id = window ? window.get_wm_class() : null;
        if (!id || (id === this._lastId && !again))
            return;
        this._lastId = id;
        Gio.DBus.session.call(AGENT, '/org/oblen/kx7/Agent', 'org.oblen.kx7.Agent1',
            'FocusChanged', new GLib.Variant('(s)', [id]), null,
            Gio.DBusCallFlags.NO_AUTO_START, -1, null, (connection, result) => {
                try {
                    connection.call_finish(result);
                } catch (e) {
                    // No agent runs, or it refused an id it cannot use: nothing to do.
                }
            });
    }
}
