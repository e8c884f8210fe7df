// The transition preview: a day picture and a sunset picture take turns, changing with the
// effect the program names in preview_mask_id (an index of the effect table; 0 picks a new
// effect at random each time). Drawn with the drawing API, so the movie needs no files.
var kWidth = 320;
var kHeight = 240;
var kHoldFrames = 25;
var kTransitionFrames = 40;
var gArea = { x: 0, y: 0, w: kWidth, h: kHeight };

var gEffect = Math.floor(Number(_root.preview_mask_id));
if (isNaN(gEffect) || gEffect < 0 || gEffect > 67)
    gEffect = 0;
trace("preview " + gEffect);

// A sky from one colour at the top to another at the horizon.
function DrawSky(clip, top, bottom) {
    var box = { matrixType: "box", x: -kWidth / 2, y: -kHeight / 2, w: kWidth, h: kHeight, r: Math.PI / 2 };
    clip.beginGradientFill("linear", [top, bottom], [100, 100], [0, 255], box);
    clip.moveTo(-kWidth / 2, -kHeight / 2);
    clip.lineTo(kWidth / 2, -kHeight / 2);
    clip.lineTo(kWidth / 2, kHeight / 2);
    clip.lineTo(-kWidth / 2, kHeight / 2);
    clip.lineTo(-kWidth / 2, -kHeight / 2);
    clip.endFill();
}

function DrawDay(clip) {
    DrawSky(clip, 0x5A9FE6, 0xD8ECFF);
    DrawCircle(clip, 95, -70, 24, 0xFFFFE0, 100);
    DrawPolygon(clip, [-160, 120, -160, 30, -90, 0, -10, 20, 60, 45, 160, 25, 160, 120], 0x4E9A3C, 100);
    DrawPolygon(clip, [-160, 120, -160, 80, -60, 55, 40, 75, 120, 60, 160, 70, 160, 120], 0x2F7A34, 100);
    DrawRect(clip, -120, 40, 8, 30, 0x6B4A2B, 100);
    DrawCircle(clip, -116, 30, 20, 0x2E6B2A, 100);
}

function DrawSunset(clip) {
    DrawSky(clip, 0xF59A3C, 0xA8285A);
    DrawCircle(clip, 0, 35, 40, 0xFFD878, 100);
    DrawPolygon(clip, [-160, 120, -160, 40, -90, -10, -40, 45, 30, -30, 100, 35, 160, 10, 160, 120], 0x3C1E3C, 100);
    DrawRect(clip, -160, 95, 320, 25, 0x24122A, 100);
}

DrawRect(this.createEmptyMovieClip("backdrop", 1), 0, 0, kWidth, kHeight, 0x000000, 100);
var gDay = this.createEmptyMovieClip("day", 10);
var gDusk = this.createEmptyMovieClip("dusk", 11);
var gMask = this.createEmptyMovieClip("mask", 20);
var gOverlay = this.createEmptyMovieClip("overlay", 30);
DrawDay(gDay);
DrawSunset(gDusk);
ResetSlot(gDay, gArea);
ResetSlot(gDusk, gArea);
gDusk._visible = false;

var gFrom = gDay;
var gTo = gDusk;
var gRunning = false;
var gFrames = 0;
var gTransition = null;

function StartTransition() {
    if (gTo.getDepth() < gFrom.getDepth())
        gTo.swapDepths(gFrom);
    gTransition = { index: ResolveTransition(gEffect, ""), incoming: gTo, outgoing: gFrom,
                    mask: gMask, overlay: gOverlay, area: gArea };
    trace("transition " + gTransition.index);
    BeginTransition(gTransition);
    gRunning = true;
    gFrames = 0;
}

function FinishTransition() {
    EndTransition(gTransition);
    gFrom._visible = false;
    var last = gFrom;
    gFrom = gTo;
    gTo = last;
    gRunning = false;
    gFrames = 0;
}

this.onEnterFrame = function () {
    ++gFrames;
    if (!gRunning) {
        if (gFrames >= kHoldFrames)
            StartTransition();
        return;
    }
    if (gFrames >= kTransitionFrames)
        FinishTransition();
    else
        StepTransition(gTransition, gFrames / kTransitionFrames);
};
