// The decorations laid over the photos of a basic movie (kDecoration, set in front of the
// sources, says which one this clip is). Each draws its pieces once and moves them on every
// frame by the clock, so it loops on its own at any frame rate. The movie lays the clip over
// the whole stage and makes it as transparent as the decoration table says.

var gDecor = this;
var gDecorW = 0;
var gDecorH = 0;
var gPieces = new Array();
var gDecorStart = 0;
var gDecorSeed = 11;

function DecorRandom() {
    gDecorSeed = (gDecorSeed * 16807) % 2147483647;
    return (gDecorSeed % 100000) / 100000;
}

// The stage size comes from the movie's variables, which may be set after this clip starts.
function DecorStart() {
    gDecorW = Number(_global.flash_width) > 0 ? Number(_global.flash_width) : (Stage.width > 0 ? Stage.width : 640);
    gDecorH = Number(_global.flash_height) > 0 ? Number(_global.flash_height) : (Stage.height > 0 ? Stage.height : 480);
    gDecorStart = getTimer();
    BuildDecoration(kDecoration);
    gDecor.onEnterFrame = DecorTick;
    DecorTick();
}

function NewPiece(depth) {
    var piece = gDecor.createEmptyMovieClip("piece" + depth, depth);
    piece.rx = DecorRandom();
    piece.ry = DecorRandom();
    piece.speed = 0.6 + DecorRandom() * 0.8;
    piece.phase = DecorRandom() * Math.PI * 2;
    gPieces.push(piece);
    return piece;
}

function StarShape(clip, r, rgb, alpha) {
    DrawPolygon(clip, RegularShape(0, 0, r, r * 0.45, 5, 0), rgb, alpha);
}

function HeartShape(clip, s, rgb, alpha) {
    clip.beginFill(rgb, alpha);
    clip.moveTo(0, s * 0.9);
    clip.curveTo(-s * 1.1, s * 0.1, -s * 0.95, -s * 0.35);
    clip.curveTo(-s * 0.75, -s * 0.95, 0, -s * 0.5);
    clip.curveTo(s * 0.75, -s * 0.95, s * 0.95, -s * 0.35);
    clip.curveTo(s * 1.1, s * 0.1, 0, s * 0.9);
    clip.endFill();
}

function BuildDecoration(kind) {
    var base = Math.min(gDecorW, gDecorH);
    var i, p, s;
    if (kind == "camera") {
        var frame = gDecor.createEmptyMovieClip("frame", 1);
        var m = base * 0.06, len = base * 0.12, t = Math.max(3, base / 110);
        var corners = [[m, m, 1, 1], [gDecorW - m, m, -1, 1], [m, gDecorH - m, 1, -1], [gDecorW - m, gDecorH - m, -1, -1]];
        for (i = 0; i < 4; ++i) {
            var c = corners[i];
            DrawRect(frame, c[2] > 0 ? c[0] : c[0] - len, c[3] > 0 ? c[1] : c[1] - t, len, t, 0xFFFFFF, 100);
            DrawRect(frame, c[2] > 0 ? c[0] : c[0] - t, c[3] > 0 ? c[1] : c[1] - len, t, len, 0xFFFFFF, 100);
        }
        DrawRect(frame, gDecorW / 2 - len / 2, gDecorH / 2 - t / 2, len, t, 0xFFFFFF, 100);
        DrawRect(frame, gDecorW / 2 - t / 2, gDecorH / 2 - len / 2, t, len, 0xFFFFFF, 100);
        var focus = gDecor.createEmptyMovieClip("focus", 2);
        focus.lineStyle(t, 0xFFFFFF, 100);
        focus.moveTo(-base * 0.2, -base * 0.15);
        focus.lineTo(base * 0.2, -base * 0.15);
        focus.lineTo(base * 0.2, base * 0.15);
        focus.lineTo(-base * 0.2, base * 0.15);
        focus.lineTo(-base * 0.2, -base * 0.15);
        focus._x = gDecorW / 2;
        focus._y = gDecorH / 2;
        var dot = gDecor.createEmptyMovieClip("dot", 3);
        DrawCircle(dot, m + base * 0.05, m + base * 0.06, base * 0.025, 0xFF0000, 100);
        var label = MakeLabel(dot, "rec", 1, "_sans", Math.round(base * 0.05), 0xFFFFFF, true, false);
        SetLabelText(label, "REC");
        label._x = m + base * 0.09;
        label._y = m + base * 0.06 - label._height / 2;
    } else if (kind == "circle") {
        for (i = 0; i < 14; ++i) {
            p = NewPiece(i + 1);
            s = base * (0.04 + DecorRandom() * 0.1);
            if (i % 2 == 0) {
                p.lineStyle(Math.max(2, s / 8), 0xFFFFFF, 100);
                p.moveTo(s, 0);
                for (var a = 1; a <= 24; ++a)
                    p.lineTo(Math.cos(a * Math.PI / 12) * s, Math.sin(a * Math.PI / 12) * s);
            } else {
                DrawCircle(p, 0, 0, s, [0xFFFFFF, 0x9FD8FF, 0xFFE08A][i % 3], 100);
            }
        }
    } else if (kind == "heart") {
        for (i = 0; i < 12; ++i) {
            p = NewPiece(i + 1);
            HeartShape(p, base * (0.025 + DecorRandom() * 0.035), i % 3 == 0 ? 0xFF4D6D : 0xE0102F, 100);
        }
    } else if (kind == "line") {
        for (i = 0; i < 7; ++i) {
            p = NewPiece(i + 1);
            var lw = gDecorW * (0.3 + DecorRandom() * 0.4);
            var box = { matrixType: "box", x: 0, y: 0, w: lw, h: 4, r: 0 };
            p.beginGradientFill("linear", [0xFFFFFF, 0xFFFFFF, 0xFFFFFF], [0, 100, 0], [0, 128, 255], box);
            p.moveTo(0, 0);
            p.lineTo(lw, 0);
            p.lineTo(lw, Math.max(2, base / 160));
            p.lineTo(0, Math.max(2, base / 160));
            p.lineTo(0, 0);
            p.endFill();
            p.lineWidth = lw;
        }
    } else if (kind == "jumping") {
        var bars = 24;
        for (i = 0; i < bars; ++i) {
            p = NewPiece(i + 1);
            var bw = gDecorW / bars;
            DrawRect(p, 1, -100, bw - 2, 100, [0x6BF0FF, 0xB6FF6B, 0xFFE66B][i % 3], 100);
            p._x = i * bw;
            p._y = gDecorH;
        }
    } else if (kind == "snow") {
        for (i = 0; i < 70; ++i) {
            p = NewPiece(i + 1);
            DrawCircle(p, 0, 0, Math.max(1.5, base * (0.004 + DecorRandom() * 0.008)), 0xFFFFFF, 100);
        }
    } else if (kind == "arrow") {
        var strip = gDecor.createEmptyMovieClip("strip", 1);
        var bh = base * 0.08;
        DrawRect(strip, 0, gDecorH - bh * 1.6, gDecorW, bh, 0x000000, 60);
        var arrows = gDecor.createEmptyMovieClip("arrows", 2);
        var step = bh * 1.2;
        for (var x = -step * 2; x < gDecorW + step * 2; x += step)
            DrawPolygon(arrows, [x, 0, x + bh * 0.45, bh * 0.5, x, bh, x + bh * 0.3, bh, x + bh * 0.75, bh * 0.5, x + bh * 0.3, 0],
                        0xFFFFFF, 100);
        arrows._y = gDecorH - bh * 1.6;
        arrows.step = step;
    } else if (kind == "leaves") {
        for (i = 0; i < 16; ++i) {
            p = NewPiece(i + 1);
            s = base * (0.02 + DecorRandom() * 0.025);
            var color = [0xD9531E, 0xE8A317, 0xA33B1E, 0x8A9A2B][i % 4];
            p.beginFill(color, 100);
            p.moveTo(0, -s);
            p.curveTo(s * 0.9, -s * 0.2, 0, s);
            p.curveTo(-s * 0.9, -s * 0.2, 0, -s);
            p.endFill();
            DrawRect(p, -0.5, -s * 0.8, 1, s * 1.9, 0x5A2A0A, 100);
        }
    } else if (kind == "gifts") {
        var colors = [[0xE63946, 0xFFD166], [0x2A9D8F, 0xFFFFFF], [0x457B9D, 0xF4A261], [0x8E44AD, 0xF1C40F]];
        for (i = 0; i < 9; ++i) {
            p = NewPiece(i + 1);
            s = base * (0.03 + DecorRandom() * 0.025);
            var pair = colors[i % 4];
            DrawRect(p, -s, -s, 2 * s, 2 * s, pair[0], 100);
            DrawRect(p, -s * 0.15, -s, s * 0.3, 2 * s, pair[1], 100);
            DrawRect(p, -s, -s * 0.15, 2 * s, s * 0.3, pair[1], 100);
            DrawCircle(p, -s * 0.3, -s * 1.15, s * 0.3, pair[1], 100);
            DrawCircle(p, s * 0.3, -s * 1.15, s * 0.3, pair[1], 100);
        }
    } else if (kind == "star") {
        for (i = 0; i < 22; ++i) {
            p = NewPiece(i + 1);
            StarShape(p, base * (0.012 + DecorRandom() * 0.022), i % 4 == 0 ? 0xFFE066 : 0xFFFFFF, 100);
            p._x = p.rx * gDecorW;
            p._y = p.ry * gDecorH;
        }
        var shooting = NewPiece(50);
        var tail = { matrixType: "box", x: -base * 0.25, y: 0, w: base * 0.25, h: 3, r: 0 };
        shooting.beginGradientFill("linear", [0xFFFFFF, 0xFFFFFF], [0, 100], [0, 255], tail);
        shooting.moveTo(-base * 0.25, -1);
        shooting.lineTo(0, -2);
        shooting.lineTo(0, 2);
        shooting.lineTo(-base * 0.25, 1);
        shooting.lineTo(-base * 0.25, -1);
        shooting.endFill();
        shooting.shooting = true;
    }
}

// Position of a piece that falls (or rises, with a negative direction) through the stage and
// comes back at the other edge, swaying sideways.
function Drift(p, seconds, rate, direction, sway) {
    var span = gDecorH * 1.2;
    var travelled = (p.ry * span + seconds * rate * p.speed) % span;
    p._y = direction > 0 ? travelled - gDecorH * 0.1 : gDecorH * 1.1 - travelled;
    p._x = p.rx * gDecorW + Math.sin(seconds * p.speed + p.phase) * sway;
}

function DecorTick() {
    var seconds = (getTimer() - gDecorStart) / 1000;
    var base = Math.min(gDecorW, gDecorH);
    var i, p;
    if (kDecoration == "camera") {
        var pulse = 1 + 0.12 * Math.sin(seconds * 2.4);
        gDecor.focus._xscale = gDecor.focus._yscale = pulse * 100;
        gDecor.dot._visible = Math.floor(seconds * 1.6) % 2 == 0;
        return;
    }
    if (kDecoration == "arrow") {
        gDecor.arrows._x = (seconds * base * 0.25) % gDecor.arrows.step;
        return;
    }
    for (i = 0; i < gPieces.length; ++i) {
        p = gPieces[i];
        if (kDecoration == "circle") {
            Drift(p, seconds, base * 0.12, -1, base * 0.05);
            p._xscale = p._yscale = 100 + 25 * Math.sin(seconds * p.speed * 2 + p.phase);
        } else if (kDecoration == "heart") {
            Drift(p, seconds, base * 0.15, -1, base * 0.06);
            p._rotation = Math.sin(seconds * 2 + p.phase) * 15;
        } else if (kDecoration == "line") {
            var run = gDecorW + p.lineWidth;
            p._x = (p.rx * run + seconds * base * 0.5 * p.speed) % run - p.lineWidth;
            p._y = p.ry * gDecorH;
        } else if (kDecoration == "jumping") {
            p._yscale = Math.max(2, base * (0.04 + 0.1 * Math.abs(Math.sin(seconds * 3 * p.speed + p.phase))));
        } else if (kDecoration == "snow") {
            Drift(p, seconds, base * 0.12, 1, base * 0.03);
        } else if (kDecoration == "leaves") {
            Drift(p, seconds, base * 0.1, 1, base * 0.08);
            p._rotation = seconds * 60 * p.speed + p.phase * 50;
            p._xscale = 100 * Math.cos(seconds * 2 * p.speed + p.phase);
        } else if (kDecoration == "gifts") {
            Drift(p, seconds, base * 0.13, 1, base * 0.02);
            p._rotation = Math.sin(seconds * 1.5 + p.phase) * 20;
        } else if (kDecoration == "star") {
            if (p.shooting) {
                var cycle = (seconds % 5) / 5;
                p._visible = cycle < 0.3;
                p._x = gDecorW * (0.2 + cycle * 2.2);
                p._y = gDecorH * (0.1 + cycle * 0.8);
                p._rotation = 20;
            } else {
                var twinkle = 0.5 + 0.5 * Math.sin(seconds * 3 * p.speed + p.phase);
                p._xscale = p._yscale = 60 + 60 * twinkle;
                p._alpha = 40 + 60 * twinkle;
            }
        }
    }
}

gDecor.onEnterFrame = DecorStart;
