// Reports the variable it was started with, once it has run a few frames, and keeps counting
// frames so that a paused player can be told from a playing one.
var frames = 0;
this.onEnterFrame = function () {
    ++frames;
    if (frames == 3)
        fscommand("report", "mask=" + _root.preview_mask_id);
};
var box = this.createEmptyMovieClip("box", 1);
box.beginFill(0x00FF00, 100);
box.moveTo(0, 0);
box.lineTo(160, 0);
box.lineTo(160, 120);
box.lineTo(0, 120);
box.endFill();
