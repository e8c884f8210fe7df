// A clip as the program's own clips are written: drawn with the drawing API, text in a
// TextField. It reports once the test harness says it listens.
var panel = this.createEmptyMovieClip("panel", 1);
panel.beginFill(0x0000FF, 100);
panel.moveTo(10, 10);
panel.lineTo(110, 10);
panel.lineTo(110, 40);
panel.lineTo(10, 40);
panel.endFill();

this.createTextField("label", 2, 10, 50, 100, 20);
label.text = "Ünïcode ok";
var style = new TextFormat();
style.size = 12;
style.color = 0x000000;
label.setTextFormat(style);

var polls = 0;
this.onEnterFrame = function () {
    if (this.harness_ready != 1) {
        if (polls++ % 5 == 0) loadVariables("__harness_ready.txt", this);
        return;
    }
    delete this.onEnterFrame;
    trace(panel._width + "x" + panel._height);
    trace(label.text);
    trace(label.textWidth > 0);
    fscommand("report", label.text);
    fscommand("quit");
};
