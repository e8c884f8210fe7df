// Keyboard control of the basic movies (placed in the first frame): Left or Page Up shows the
// previous photo, Right or Page Down the next, Space plays or pauses, Home goes to the first
// photo and End to the last. The keys go to the player (ctrl_mc on the root) once it is there.

var gKeyListener = new Object();

gKeyListener.onKeyDown = function () {
    var player = _root.ctrl_mc;
    if (player == undefined || player.PlayerCommand == undefined)
        return;
    var code = Key.getCode();
    if (code == Key.LEFT || code == Key.PGUP)
        player.PlayerCommand("previous");
    else if (code == Key.RIGHT || code == Key.PGDN)
        player.PlayerCommand("next");
    else if (code == Key.SPACE)
        player.PlayerCommand("toggle");
    else if (code == Key.HOME)
        player.PlayerCommand("first");
    else if (code == Key.END)
        player.PlayerCommand("last");
};

Key.addListener(gKeyListener);
