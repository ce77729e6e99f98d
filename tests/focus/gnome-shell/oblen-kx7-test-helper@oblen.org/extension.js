/* exported init */
// For the suite's tests only: org.oblen.kx7.TestShell on the session bus gives the focus to
// the window of an application (Focus) and lists the windows' classes (Windows). The overview,
// which the shell opens at its start and which keeps new windows from taking the focus, is
// closed once the shell has started.
const { Gio } = imports.gi;
const Main = imports.ui.main;

const INTERFACE = `<node>
  <interface name="org.oblen.kx7.TestShell">
    <method name="Focus">
      <arg name="wmClass" type="s" direction="in"/>
      <arg name="found" type="b" direction="out"/>
    </method>
    <method name="Windows">
      <arg name="classes" type="as" direction="out"/>
    </method>
  </interface>
</node>`;

class TestHelper {
    enable() {
        if (Main.layoutManager._startingUp) {
            this._startup = Main.layoutManager.connect('startup-complete',
                () => this._ready());
        } else {
            this._ready();
        }
    }

    disable() {
        if (this._object)
            this._object.unexport();
        if (this._name)
            Gio.bus_unown_name(this._name);
    }

    _ready() {
        Main.overview.hide();
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this);
        this._object.export(Gio.DBus.session, '/org/oblen/kx7/TestShell');
        this._name = Gio.bus_own_name(Gio.BusType.SESSION, 'org.oblen.kx7.TestShell',
            Gio.BusNameOwnerFlags.NONE, null, null, null);
    }

    _windows() {
        return global.get_window_actors().map(actor => actor.meta_window);
    }

    Focus(wmClass) {
        const window = this._windows().find(w => w.get_wm_class() === wmClass);
        if (!window)
            return false;
        Main.activateWindow(window);
        return true;
    }

    Windows() {
        return this._windows().map(w => w.get_wm_class() || '');
    }
}

function init() {
    return new TestHelper();
}
