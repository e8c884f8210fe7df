// The photo transitions: effect i of the program's table of 68 effects brings the incoming
// photo in over the outgoing one. Masks are drawn in stage coordinates. A photo slot shows its
// picture centred on its registration point, unless the slot says otherwise: a clip whose
// picture starts at its top-left corner carries the picture's centre (centreX, centreY, in its
// own units) and the scale that fits it into the area (fitScale, percent).

var kNoTransition = 52;
var kFadeColors = { e53: 0xFFFFFF, e54: 0x000000, e58: 0xFF0000, e59: 0x008000, e60: 0x0000FF,
                    e61: 0x00FFFF, e62: 0xFF00FF, e63: 0xFFFF00 };

// Without a random set of the user's, "Random" keeps to the quiet effects, mostly the cross-fade.
var kGentleEffects = [29, 29, 29, 31, 33, 35, 37, 25, 13, 51];

// Effect 0 ("Random") picks from the user's random set (comma-separated indexes), or from the
// quiet effects when the set is empty.
function ResolveTransition(index, randomSet) {
    index = Math.floor(index);
    if (index == 0) {
        var pool = new Array();
        var parts = String(randomSet).split(",");
        for (var i = 0; i < parts.length; ++i) {
            // NaN passes ">=" in this player, so it is ruled out first.
            var n = parseInt(parts[i], 10);
            if (!isNaN(n) && n >= 1 && n <= 67)
                pool.push(n);
        }
        if (pool.length == 0)
            pool = kGentleEffects;
        return pool[Math.floor(Math.random() * pool.length)];
    }
    if (isNaN(index) || index < 1 || index > 67)
        return 29;
    return index;
}

function UsesMask(index) {
    return (index >= 1 && index <= 28) || index == 55 || index == 56 || index == 57 ||
           index >= 65;
}

// t: index, incoming, outgoing, mask, overlay, area (x, y, w, h).
function BeginTransition(t) {
    t.delays = new Array();
    for (var i = 0; i < 160; ++i)
        t.delays.push(Math.random());
    ResetSlot(t.incoming, t.area);
    t.incoming._visible = true;
    t.mask.clear();
    t.overlay.clear();
    if (UsesMask(t.index)) {
        t.mask._visible = true;
        t.incoming.setMask(t.mask);
    }
    StepTransition(t, 0);
}

function EndTransition(t) {
    t.incoming.setMask(null);
    t.mask.clear();
    t.overlay.clear();
    ResetSlot(t.incoming, t.area);
    t.incoming._visible = true;
    if (t.outgoing != undefined)
        ResetSlot(t.outgoing, t.area);
}

function ResetSlot(slot, area) {
    slot._rotation = 0;
    PositionSlot(slot, area.x + area.w / 2, area.y + area.h / 2, 100, 100);
    slot._alpha = 100;
}

// Puts the centre of the slot's picture at (x, y), scaled by percent of its fitted size.
function PositionSlot(slot, x, y, xscale, yscale) {
    var fit = slot.fitScale == undefined ? 100 : slot.fitScale;
    var sx = fit * xscale / 100;
    var sy = fit * yscale / 100;
    slot._xscale = sx;
    slot._yscale = sy;
    slot._x = x - (slot.centreX == undefined ? 0 : slot.centreX) * sx / 100;
    slot._y = y - (slot.centreY == undefined ? 0 : slot.centreY) * sy / 100;
}

function StepTransition(t, p) {
    var index = t.index;
    var a = t.area;
    var e = Ease(p);
    var cx = a.x + a.w / 2;
    var cy = a.y + a.h / 2;
    var slot = t.incoming;
    if (UsesMask(index)) {
        t.mask.clear();
        DrawReveal(t, index, p);
        return;
    }
    if (index == 29) {
        slot._alpha = e * 100;
    } else if (index >= 30 && index <= 37) {
        var side = Math.floor((index - 30) / 2);
        var dx = [-1, 1, 0, 0][side];
        var dy = [0, 0, -1, 1][side];
        PositionSlot(slot, cx + dx * (1 - e) * a.w, cy + dy * (1 - e) * a.h, 100, 100);
        slot._alpha = (index - 30) % 2 == 1 ? e * 100 : 100;
    } else if (index >= 38 && index <= 51) {
        var kind = Math.floor((index - 38) / 2);
        var fade = (index - 38) % 2 == 1;
        var s = Math.max(e, 0.001) * 100;
        var x = cx, y = cy, xs = 100, ys = 100;
        if (kind == 0) { xs = s; x = a.x + e * a.w / 2; }
        else if (kind == 1) { xs = s; }
        else if (kind == 2) { xs = s; x = a.x + a.w - e * a.w / 2; }
        else if (kind == 3) { ys = s; y = a.y + e * a.h / 2; }
        else if (kind == 4) { ys = s; }
        else if (kind == 5) { ys = s; y = a.y + a.h - e * a.h / 2; }
        else { xs = s; ys = s; }
        PositionSlot(slot, x, y, xs, ys);
        slot._alpha = fade ? e * 100 : 100;
    } else if (index == kNoTransition) {
        slot._alpha = 100;
    } else if (kFadeColors["e" + index] != undefined) {
        // Through a plain colour: the new photo takes over at the midpoint.
        t.overlay.clear();
        var strength = p < 0.5 ? p * 2 : (1 - p) * 2;
        DrawRect(t.overlay, a.x, a.y, a.w, a.h, kFadeColors["e" + index], Ease(strength) * 100);
        slot._visible = p >= 0.5;
    } else if (index == 64) {
        if (t.outgoing != undefined) {
            PositionSlot(t.outgoing, cx, cy, 100 + e * 80, 100 + e * 80);
            t.outgoing._alpha = (1 - e) * 100;
        }
        slot._alpha = e * 100;
    }
}

// Progress of one of many pieces that start one after another.
function Staggered(p, delay) {
    return Ease((p - delay * 0.5) / 0.5);
}

function DrawReveal(t, index, p) {
    var m = t.mask;
    var a = t.area;
    var e = Ease(p);
    var cx = a.x + a.w / 2;
    var cy = a.y + a.h / 2;
    var c, r, q, i, cols, rows, cw, ch, col, row;
    var wipes = { e1: [1, 1], e2: [1, 0], e3: [0, 1], e4: [-1, 0], e5: [0, -1], e21: [-1, -1],
                  e22: [-1, 1], e23: [1, -1] };
    if (wipes["e" + index] != undefined) {
        DrawPolygon(m, HalfPlaneWipe(a, wipes["e" + index][0], wipes["e" + index][1], e), 0, 100);
    } else if (index == 6) {
        DrawRect(m, a.x, a.y, e * a.w / 2, a.h, 0, 100);
        DrawRect(m, a.x + a.w - e * a.w / 2, a.y, e * a.w / 2, a.h, 0, 100);
    } else if (index == 7) {
        DrawRect(m, a.x, a.y, a.w, e * a.h / 2, 0, 100);
        DrawRect(m, a.x, a.y + a.h - e * a.h / 2, a.w, e * a.h / 2, 0, 100);
    } else if (index == 8) {
        DrawRect(m, cx - e * a.w / 2, a.y, e * a.w, a.h, 0, 100);
    } else if (index == 9) {
        DrawRect(m, a.x, cy - e * a.h / 2, a.w, e * a.h, 0, 100);
    } else if (index == 10 || index == 11) {
        for (i = 0; i < 10; ++i) {
            if (index == 10)
                DrawRect(m, a.x + i * a.w / 10, a.y, e * a.w / 10 + 0.5, a.h, 0, 100);
            else
                DrawRect(m, a.x, a.y + i * a.h / 10, a.w, e * a.h / 10 + 0.5, 0, 100);
        }
    } else if (index == 12) {
        cols = 12; rows = 9; cw = a.w / cols; ch = a.h / rows;
        for (i = 0; i < cols * rows; ++i) {
            if (t.delays[i] < p)
                DrawRect(m, a.x + (i % cols) * cw, a.y + Math.floor(i / cols) * ch, cw + 0.5, ch + 0.5, 0, 100);
        }
    } else if (index == 13) {
        DrawRect(m, cx - e * a.w / 2, cy - e * a.h / 2, e * a.w, e * a.h, 0, 100);
    } else if (index == 14) {
        rows = 8; ch = a.h / rows;
        for (i = 0; i < rows; ++i) {
            q = Staggered(p, i / (rows - 1));
            DrawRect(m, a.x + a.w - q * a.w, a.y + i * ch, q * a.w, ch + 0.5, 0, 100);
        }
    } else if (index == 15 || index == 16 || index == 27) {
        cols = 10; cw = a.w / cols;
        for (i = 0; i < cols; ++i) {
            q = Staggered(p, index == 27 ? t.delays[i] : i / (cols - 1));
            if (index == 16)
                DrawRect(m, a.x + i * cw, a.y + a.h - q * a.h, cw + 0.5, q * a.h, 0, 100);
            else
                DrawRect(m, a.x + i * cw, a.y, cw + 0.5, q * a.h, 0, 100);
        }
    } else if (index >= 17 && index <= 20) {
        cols = 8; rows = 6; cw = a.w / cols; ch = a.h / rows;
        for (col = 0; col < cols; ++col) {
            for (row = 0; row < rows; ++row) {
                var fromRight = index == 18 || index == 20;
                var fromBottom = index == 19 || index == 20;
                var step = (fromRight ? cols - 1 - col : col) + (fromBottom ? rows - 1 - row : row);
                q = Staggered(p, step / (cols + rows - 2));
                DrawRect(m, a.x + (col + 0.5) * cw - q * cw / 2 - 0.25, a.y + (row + 0.5) * ch - q * ch / 2 - 0.25,
                         q * cw + 0.5, q * ch + 0.5, 0, 100);
            }
        }
    } else if (index == 24) {
        var qw = e * a.w / 2;
        var qh = e * a.h / 2;
        DrawRect(m, a.x, a.y, qw, qh, 0, 100);
        DrawRect(m, a.x + a.w - qw, a.y, qw, qh, 0, 100);
        DrawRect(m, a.x, a.y + a.h - qh, qw, qh, 0, 100);
        DrawRect(m, a.x + a.w - qw, a.y + a.h - qh, qw, qh, 0, 100);
    } else if (index == 25) {
        DrawCircle(m, cx, cy, e * Math.sqrt(a.w * a.w + a.h * a.h) / 2 + 1, 0, 100);
    } else if (index == 26 || index == 56 || index == 55 || index == 57) {
        cols = index == 57 ? 5 : 6; rows = 4; cw = a.w / cols; ch = a.h / rows;
        var half = Math.sqrt(cw * cw + ch * ch) / 2;
        for (i = 0; i < cols * rows; ++i) {
            q = Staggered(p, t.delays[i]);
            var x = a.x + (i % cols + 0.5) * cw;
            var y = a.y + (Math.floor(i / cols) + 0.5) * ch;
            if (q <= 0)
                continue;
            if (index == 26)
                DrawCircle(m, x, y, q * half + 0.5, 0, 100);
            else if (index == 56)
                DrawRect(m, x - q * cw / 2 - 0.25, y - q * ch / 2 - 0.25, q * cw + 0.5, q * ch + 0.5, 0, 100);
            else if (index == 55)
                DrawPolygon(m, RegularShape(x, y, q * half * 1.42, q * half * 1.42, 4, (1 - q) * Math.PI + Math.PI / 4), 0, 100);
            else
                DrawPolygon(m, RegularShape(x, y, q * half * 2.8, q * half * 1.2, 5, (1 - q) * Math.PI * 0.8), 0, 100);
        }
    } else if (index == 28) {
        DrawHeart(m, cx, cy, e * 2.6 * Math.max(a.w, a.h));
    } else if (index == 65) {
        r = e * Math.max(a.w, a.h);
        DrawRect(m, a.x, cy - r / 2, a.w, r, 0, 100);
        DrawRect(m, cx - r / 2, a.y, r, a.h, 0, 100);
    } else if (index == 66) {
        r = e * (a.w + a.h) / 2;
        c = a.w + a.h;
        DrawPolygon(m, RotatedBand(cx, cy, c, r, Math.PI / 4), 0, 100);
        DrawPolygon(m, RotatedBand(cx, cy, c, r, -Math.PI / 4), 0, 100);
    } else if (index == 67) {
        var bw = e * a.w / 2;
        var bh = e * a.h / 2;
        var centres = [[cx, cy], [a.x + a.w / 4, a.y + a.h / 4], [a.x + 3 * a.w / 4, a.y + a.h / 4],
                       [a.x + a.w / 4, a.y + 3 * a.h / 4], [a.x + 3 * a.w / 4, a.y + 3 * a.h / 4]];
        for (i = 0; i < 5; ++i)
            DrawRect(m, centres[i][0] - bw / 2 - 0.25, centres[i][1] - bh / 2 - 0.25, bw + 0.5, bh + 0.5, 0, 100);
    }
}

// The part of the area already passed by a straight edge moving along (dx, dy).
function HalfPlaneWipe(a, dx, dy, e) {
    var corners = [a.x, a.y, a.x + a.w, a.y, a.x + a.w, a.y + a.h, a.x, a.y + a.h];
    var low = 1e9, high = -1e9, i;
    for (i = 0; i < 8; i += 2) {
        var d = corners[i] * dx + corners[i + 1] * dy;
        low = Math.min(low, d);
        high = Math.max(high, d);
    }
    var limit = low + e * (high - low) + 1;
    var out = new Array();
    for (i = 0; i < 8; i += 2) {
        var j = (i + 2) % 8;
        var px = corners[i], py = corners[i + 1], qx = corners[j], qy = corners[j + 1];
        var dp = px * dx + py * dy - limit;
        var dq = qx * dx + qy * dy - limit;
        if (dp <= 0)
            out.push(px, py);
        if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
            var k = dp / (dp - dq);
            out.push(px + (qx - px) * k, py + (qy - py) * k);
        }
    }
    return out;
}

// Points of a star (inner radius below outer) or of a regular polygon (equal radii).
function RegularShape(cx, cy, outer, inner, points, angle) {
    var out = new Array();
    var star = inner != outer;
    var count = star ? points * 2 : points;
    for (var i = 0; i < count; ++i) {
        var r = (star && i % 2 == 1) ? inner : outer;
        var t = angle + i * 2 * Math.PI / count - Math.PI / 2;
        out.push(cx + Math.cos(t) * r, cy + Math.sin(t) * r);
    }
    return out;
}

function RotatedBand(cx, cy, length, thickness, angle) {
    var ux = Math.cos(angle), uy = Math.sin(angle);
    var vx = -uy, vy = ux;
    var l = length / 2, h = thickness / 2;
    return [cx - ux * l - vx * h, cy - uy * l - vy * h, cx + ux * l - vx * h, cy + uy * l - vy * h,
            cx + ux * l + vx * h, cy + uy * l + vy * h, cx - ux * l + vx * h, cy - uy * l + vy * h];
}

function DrawHeart(clip, cx, cy, size) {
    if (size <= 0)
        return;
    var s = size / 2;
    clip.beginFill(0, 100);
    clip.moveTo(cx, cy + s * 0.9);
    clip.curveTo(cx - s * 1.1, cy + s * 0.1, cx - s * 0.95, cy - s * 0.35);
    clip.curveTo(cx - s * 0.75, cy - s * 0.95, cx, cy - s * 0.5);
    clip.curveTo(cx + s * 0.75, cy - s * 0.95, cx + s * 0.95, cy - s * 0.35);
    clip.curveTo(cx + s * 1.1, cy + s * 0.1, cx, cy + s * 0.9);
    clip.endFill();
}
