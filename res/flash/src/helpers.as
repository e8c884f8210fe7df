// Helpers shared by every Flash movie the program ships (template movies, transition preview,
// basic-theme clips): easing, colours, drawing and text labels.

function Clamp(value, low, high) {
    return value < low ? low : (value > high ? high : value);
}

// Smooth start and end for every movement.
function Ease(t) {
    t = Clamp(t, 0, 1);
    return t * t * (3 - 2 * t);
}

function DrawRect(clip, x, y, w, h, rgb, alpha) {
    clip.beginFill(rgb, alpha);
    clip.moveTo(x, y);
    clip.lineTo(x + w, y);
    clip.lineTo(x + w, y + h);
    clip.lineTo(x, y + h);
    clip.lineTo(x, y);
    clip.endFill();
}

function DrawRoundRect(clip, x, y, w, h, r, rgb, alpha) {
    r = Math.min(r, Math.min(w, h) / 2);
    clip.beginFill(rgb, alpha);
    clip.moveTo(x + r, y);
    clip.lineTo(x + w - r, y);
    clip.curveTo(x + w, y, x + w, y + r);
    clip.lineTo(x + w, y + h - r);
    clip.curveTo(x + w, y + h, x + w - r, y + h);
    clip.lineTo(x + r, y + h);
    clip.curveTo(x, y + h, x, y + h - r);
    clip.lineTo(x, y + r);
    clip.curveTo(x, y, x + r, y);
    clip.endFill();
}

function DrawCircle(clip, cx, cy, r, rgb, alpha) {
    var k = r * 0.4142;
    var d = r * 0.7071;
    clip.beginFill(rgb, alpha);
    clip.moveTo(cx + r, cy);
    clip.curveTo(cx + r, cy + k, cx + d, cy + d);
    clip.curveTo(cx + k, cy + r, cx, cy + r);
    clip.curveTo(cx - k, cy + r, cx - d, cy + d);
    clip.curveTo(cx - r, cy + k, cx - r, cy);
    clip.curveTo(cx - r, cy - k, cx - d, cy - d);
    clip.curveTo(cx - k, cy - r, cx, cy - r);
    clip.curveTo(cx + k, cy - r, cx + d, cy - d);
    clip.curveTo(cx + r, cy - k, cx + r, cy);
    clip.endFill();
}

// A filled polygon from a flat list of x, y pairs.
function DrawPolygon(clip, points, rgb, alpha) {
    if (points.length < 6)
        return;
    clip.beginFill(rgb, alpha);
    clip.moveTo(points[0], points[1]);
    for (var i = 2; i < points.length; i += 2)
        clip.lineTo(points[i], points[i + 1]);
    clip.lineTo(points[0], points[1]);
    clip.endFill();
}

// A text field that only shows text; returns the field.
function MakeLabel(parent, name, depth, font, size, rgb, bold, multiline) {
    parent.createTextField(name, depth, 0, 0, 100, 20);
    var field = parent[name];
    field.selectable = false;
    field.embedFonts = false;
    field.multiline = multiline;
    field.wordWrap = multiline;
    field.autoSize = "left";
    var style = new TextFormat();
    style.font = font;
    style.size = size;
    style.color = rgb;
    style.bold = bold;
    field.setNewTextFormat(style);
    return field;
}

// Sets the text of a label and centres it over width from x: a short text on one line, a long
// one wrapped to the width with its lines centred.
function SetCentredText(field, text, x, width) {
    field.wordWrap = false;
    field.multiline = false;
    field.autoSize = "left";
    var style = field.getNewTextFormat();
    style.align = "left";
    field.setNewTextFormat(style);
    SetLabelText(field, text);
    if (field._width > width) {
        field.multiline = true;
        field.wordWrap = true;
        field._width = width;
        style.align = "center";
        field.setNewTextFormat(style);
        SetLabelText(field, text);
    }
    field._x = Math.round(x + (width - field._width) / 2);
}

function SetLabelText(field, text) {
    field.text = text;
    field.setTextFormat(field.getNewTextFormat());
}

function UrlTargetName(index) {
    var names = ["_blank", "_parent", "_self", "_top"];
    return names[index] == undefined ? "_blank" : names[index];
}

function Brightness(rgb) {
    return ((rgb >> 16) & 255) * 0.299 + ((rgb >> 8) & 255) * 0.587 + (rgb & 255) * 0.114;
}

function Shade(rgb, amount) {
    var r = Clamp(((rgb >> 16) & 255) + amount, 0, 255);
    var g = Clamp(((rgb >> 8) & 255) + amount, 0, 255);
    var b = Clamp((rgb & 255) + amount, 0, 255);
    return (Math.round(r) << 16) | (Math.round(g) << 8) | Math.round(b);
}
