// Global functions that compile to actions, clip properties, tellTarget and with.
var box = this.createEmptyMovieClip("box", 1);
box.beginFill(0x00FF00, 100);
box.moveTo(0, 0);
box.lineTo(10, 0);
box.lineTo(10, 10);
box.lineTo(0, 10);
box.endFill();
setProperty(box, _x, 15);
trace(getProperty(box, _x));
trace(getProperty("box", _width));
duplicateMovieClip(box, "copy", 5);
trace(typeof copy);
trace(copy._x);
trace(eval("copy") == copy);
removeMovieClip(copy);
trace(typeof copy);
tellTarget ("box") {
    trace(_name);
}
with (box) {
    trace(_width + _x);
}
var path = targetPath(box);
trace(path.substr(path.length - 4));
var g = 5;
trace(delete g);
trace(g);
trace(random(1));
trace(int(getTimer() >= 0));
trace(mbchr(0x263A) == "\u263A");
trace(mblength("日本語"));
trace(mbsubstring("日本語", 2, 1));
trace(ord("A") + chr(66));
var fn = "max";
trace(Math[fn](3, 7));
trace(new Array(4).length);
var ns = {Maker: function (v) { this.v = v; }};
trace(new ns.Maker(9).v);
trace(new (ns.Maker)(8).v);
var maker = ns.Maker;
trace(new maker(1).v);
trace(typeof new Object());
trace(this._parent == _root);
trace(_global.Math == Math);
_global.shared = 3;
trace(shared);
startDrag(box, true, 0, 0, 50, 50);
stopDrag();
trace(typeof eval("missing"));
for (var slot = 1; slot <= 2; slot++) {
    set("slot" + slot, slot * 11);
}
trace(slot1 + slot2);
