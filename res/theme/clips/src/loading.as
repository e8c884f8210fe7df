// The loading screen of the basic movies (placed in the first frame at depth 5010, above
// everything else): a panel with a progress bar while the movie comes in, hidden as soon as all
// of it is there. It reads the stage size itself, since the movie's variables come later.

var gLoadW = Stage.width > 0 ? Stage.width : 640;
var gLoadH = Stage.height > 0 ? Stage.height : 480;
var gLoadScreen = this;
var gLoadBar = this.createEmptyMovieClip("bar", 2);
var gLoadLabel = MakeLabel(this, "label", 3, "_sans", 13, 0xE8E8E8, false, false);

DrawRect(this.createEmptyMovieClip("panel", 1), 0, 0, gLoadW, gLoadH, 0x202428, 100);

function LoadFraction() {
    var total = _root.getBytesTotal();
    return total > 0 ? Clamp(_root.getBytesLoaded() / total, 0, 1) : 0;
}

function LoadComplete() {
    var total = _root.getBytesTotal();
    return total > 0 && _root.getBytesLoaded() >= total && _root._framesloaded >= _root._totalframes;
}

function DrawLoadBar(fraction) {
    var w = Math.min(300, gLoadW * 0.6);
    var x = (gLoadW - w) / 2;
    var y = gLoadH / 2;
    gLoadBar.clear();
    DrawRect(gLoadBar, x, y, w, 8, 0x4A5058, 100);
    DrawRect(gLoadBar, x, y, w * fraction, 8, 0x6FB3E8, 100);
    SetLabelText(gLoadLabel, "Loading " + Math.round(fraction * 100) + "%");
    gLoadLabel._x = Math.round((gLoadW - gLoadLabel._width) / 2);
    gLoadLabel._y = Math.round(y - gLoadLabel._height - 6);
}

function TickLoadScreen() {
    if (LoadComplete()) {
        gLoadScreen._visible = false;
        delete gLoadScreen.onEnterFrame;
        return;
    }
    DrawLoadBar(LoadFraction());
}

DrawLoadBar(LoadFraction());
this.onEnterFrame = TickLoadScreen;
