// The basic-theme player. Every frame clip of the basic themes is this engine with one row of
// the skin table (kThemeRow, set in front of the sources); the movie places it on its root as
// ctrl_mc at depth 220 in frame 3.
//
// What the movie gives it, as _global variables set in frame 3 (spelled as the movie spells
// them): total_images, flash_width, flash_height, thumnail_width, thumnail_height, frame_rate,
// show_title, album_title, url_target (0 _blank, 1 _parent, 2 _self, 3 _top), havemusic,
// autoplay, autorepeat, showbutton, enableurl, continueplay (each 0 or 1), and per photo n from
// 0: trans_id_n (effect 0..67, 0 random, 52 none), trans_n and show_n (seconds), title_n,
// desc_n and url_n (texts, any of them may be missing). Root clips it uses: mc_n (photo n, one
// per frame from frame 3, picture at its top-left corner), thumbnail (strip holding
// thumbnail_1 ..., optional), music_mc (the soundtrack clip, optional); decoration_mc (5090)
// and the loading screen (5010) stay above everything it draws.
//
// What it does: waits until the whole movie is in, moves the root to its last frame so that
// every mc_n exists, and plays the photos in order inside the theme's frame: photo n enters
// with effect trans_id_n over trans_n seconds and stays show_n seconds. Titles and
// descriptions show when show_title is 1; a click on a photo opens url_n in the url_target
// window when enableurl is 1; play/pause, previous and next buttons show when showbutton is 1;
// autoplay starts the show, autorepeat starts it again after the last photo, continueplay keeps
// it playing after a click (a click pauses it otherwise); music_mc plays while the show plays.
// Themes with a strip lay out thumbnail_1 ..., follow the current photo and jump on a click.
//
// For other clips: PlayerCommand(name) on ctrl_mc takes "next", "previous", "toggle",
// "first" and "last". Progress is traced ("photo: n shown", "paused", "playing", "link: n").
// On the root it takes the depths 4000 to 4099 (timeline numbering), below the loading screen
// and the decoration.

var gPlayer = this;
var gRoot = _root;
var gSkin = kSkins[kThemeRow];
var gStageW = 640;
var gStageH = 480;
var gGeom = undefined;
var gCount = 0;
var gPhotos = new Array();    // the mc_n clips, in order
var gIndex = -1;              // photo on screen (or entering)
var gShownClip = undefined;
var gTransition = undefined;
var gPhase = "loading";
var gElapsed = 0;
var gLastTick = 0;
var gPlaying = false;
var gEnded = false;
var gMusic = undefined;
var gThumbs = new Array();    // cells of the strip: { clip, x, y, w, h }
var gStripOffset = 0;
var gLayers = new Object();

// Root depths in the numbering the movie's tags use (the player counts from -16384).
function RootDepth(depth) {
    return depth - 16384;
}

function GlobalNumber(name, fallback) {
    var value = Number(_global[name]);
    return isNaN(value) ? fallback : value;
}

function GlobalFlag(name) {
    return GlobalNumber(name, 0) != 0;
}

function GlobalText(name) {
    var value = _global[name];
    return value == undefined ? "" : String(value);
}

function PhotoSeconds(kind, index, fallback) {
    var value = GlobalNumber(kind + "_" + index, fallback);
    return value < 0 ? 0 : value;
}

// ---- start ---------------------------------------------------------------------------------

function MovieLoaded() {
    var total = gRoot.getBytesTotal();
    return gRoot._framesloaded >= gRoot._totalframes && total > 0 && gRoot.getBytesLoaded() >= total;
}

function WaitForMovie() {
    if (!MovieLoaded())
        return;
    // The photos follow in the frames after this one; the last frame holds them all.
    gRoot.gotoAndStop(gRoot._totalframes);
    gPlayer.onEnterFrame = StartShow;
}

function StartShow() {
    gStageW = GlobalNumber("flash_width", Stage.width > 0 ? Stage.width : 640);
    gStageH = GlobalNumber("flash_height", Stage.height > 0 ? Stage.height : 480);
    var total = GlobalNumber("total_images", 0);
    for (var i = 0; i < total || gRoot["mc_" + i] != undefined; ++i) {
        var clip = gRoot["mc_" + i];
        if (clip == undefined)
            break;
        gPhotos.push(clip);
    }
    gCount = gPhotos.length;
    gGeom = SkinLayout(gSkin, gStageW, gStageH);
    if (gCount > 0)
        FitPhotoArea(gGeom, gPhotos[0]);
    BuildLayers();
    for (var j = 0; j < gCount; ++j)
        PreparePhoto(j);
    BuildStrip();
    BuildButtons();
    StartMusic();
    trace("theme: " + gSkin.name + " photos " + gCount + " area " + gGeom.photo.x + "," + gGeom.photo.y + " " +
          gGeom.photo.w + "x" + gGeom.photo.h);
    gLastTick = getTimer();
    gPlayer.onEnterFrame = Tick;
    if (gCount == 0)
        return;
    gPlaying = GlobalFlag("autoplay");
    DrawPlayIcon();
    ShowPhoto(0);
    UpdateMusic();
}

// The movie renders every photo at one size; the theme's frame hugs a photo of that shape.
function FitPhotoArea(g, clip) {
    clip._xscale = 100;
    clip._yscale = 100;
    var w = clip._width, h = clip._height;
    if (!(w > 0 && h > 0))
        return;
    var a = g.photo;
    var s = Math.min(a.w / w, a.h / h);
    var fitted = { x: Math.round(a.x + (a.w - w * s) / 2), y: Math.round(a.y + (a.h - h * s) / 2),
                   w: Math.round(w * s), h: Math.round(h * s) };
    var c = g.caption;
    if (c != undefined && c.overlay) {
        c.x = fitted.x;
        c.y = fitted.y;
        c.w = fitted.w;
        c.h = fitted.h;
    } else if (c != undefined && c.y >= a.y + a.h) {
        var rise = a.y + a.h - (fitted.y + fitted.h);
        c.y -= rise;
        c.h += rise;
    }
    g.photo = fitted;
}

function BuildLayers() {
    var back = gPlayer.createEmptyMovieClip("back", 1);
    SkinDrawBack(gSkin, back, gGeom);
    gLayers.mask = MakeRootLayer("player_mask", 4020);
    gLayers.overlay = MakeRootLayer("player_overlay", 4021);
    gLayers.front = MakeRootLayer("player_front", 4030);
    SkinDrawFront(gSkin, gLayers.front, gGeom);
    gLayers.stripMask = MakeRootLayer("player_strip_mask", 4041);
    gLayers.marker = MakeRootLayer("player_marker", 4042);
    gLayers.text = MakeRootLayer("player_text", 4050);
    gLayers.buttons = MakeRootLayer("player_buttons", 4060);
    if (gGeom.header != undefined && GlobalText("album_title").length > 0) {
        var h = gGeom.header;
        var ink = gSkin.headerInk != undefined ? gSkin.headerInk : gSkin.ink;
        var field = MakeLabel(gLayers.text, "album", 1, gSkin.font, h.size, ink, true, false);
        SetCentredText(field, GlobalText("album_title"), h.x, h.w);
        field._y = Math.round(h.y + (h.h - field._height) / 2);
    }
}

function MakeRootLayer(name, depth) {
    return gRoot.createEmptyMovieClip(name, RootDepth(depth));
}

// Sizes photo n to the theme's photo area and hides it until its turn.
function PreparePhoto(n) {
    var clip = gPhotos[n];
    var a = gGeom.photo;
    clip._xscale = 100;
    clip._yscale = 100;
    var w = clip._width > 0 ? clip._width : a.w;
    var h = clip._height > 0 ? clip._height : a.h;
    clip.centreX = w / 2;
    clip.centreY = h / 2;
    clip.fitScale = Math.min(a.w / w, a.h / h) * 100;
    clip.photoIndex = n;
    clip._visible = false;
    ResetSlot(clip, a);
    var link = GlobalText("url_" + n);
    if (GlobalFlag("enableurl") && link.length > 0) {
        clip.onRelease = function () {
            OpenLink(this.photoIndex);
        };
    }
}

// ---- the show ------------------------------------------------------------------------------

function ShowPhoto(n) {
    if (gTransition != undefined)
        FinishTransition();
    var incoming = gPhotos[n];
    var outgoing = gShownClip;
    if (outgoing == incoming)
        outgoing = undefined;
    if (outgoing != undefined)
        outgoing.swapDepths(RootDepth(4010));
    incoming.swapDepths(RootDepth(4011));
    gIndex = n;
    gEnded = false;
    var seconds = PhotoSeconds("trans", n, 1);
    var effect = ResolveTransition(GlobalNumber("trans_id_" + n, 0), "");
    if (seconds <= 0)
        effect = kNoTransition;
    gTransition = { index: effect, incoming: incoming, outgoing: outgoing, mask: gLayers.mask,
                    overlay: gLayers.overlay, area: gGeom.photo, seconds: seconds };
    BeginTransition(gTransition);
    gShownClip = incoming;
    gElapsed = 0;
    gPhase = "entering";
    ShowTexts(n);
    MarkThumb(n);
    if (effect == kNoTransition)
        FinishTransition();
}

function FinishTransition() {
    var t = gTransition;
    gTransition = undefined;
    EndTransition(t);
    if (t.outgoing != undefined)
        t.outgoing._visible = false;
    gElapsed = 0;
    gPhase = "holding";
    trace("photo: " + (gIndex + 1) + " shown");
}

function Advance() {
    if (gIndex + 1 < gCount) {
        ShowPhoto(gIndex + 1);
    } else if (GlobalFlag("autorepeat")) {
        ShowPhoto(0);
    } else {
        gEnded = true;
        SetPlaying(false);
        trace("show ended");
    }
}

function Tick() {
    var now = getTimer();
    var dt = Clamp(now - gLastTick, 0, 250);
    gLastTick = now;
    if (gPhase == "entering") {
        gElapsed += dt;
        var p = gElapsed / (gTransition.seconds * 1000);
        if (p >= 1)
            FinishTransition();
        else
            StepTransition(gTransition, p);
    } else if (gPhase == "holding" && gPlaying) {
        gElapsed += dt;
        if (gElapsed >= PhotoSeconds("show", gIndex, 3) * 1000)
            Advance();
    }
}

function SetPlaying(playing) {
    if (gPlaying == playing)
        return;
    gPlaying = playing;
    if (playing && gEnded)
        ShowPhoto(0);
    gElapsed = gPhase == "holding" ? 0 : gElapsed;
    UpdateMusic();
    DrawPlayIcon();
    trace(playing ? "playing" : "paused");
}

// A click of the viewer's moves the show; unless continueplay is set, it also pauses it.
function UserMoved() {
    if (!GlobalFlag("continueplay"))
        SetPlaying(false);
}

function GoTo(n) {
    if (gCount == 0)
        return;
    n = ((n % gCount) + gCount) % gCount;
    if (n != gIndex || gEnded)
        ShowPhoto(n);
}

function PlayerCommand(name) {
    if (gCount == 0)
        return;
    trace("command: " + name);
    if (name == "toggle") {
        SetPlaying(!gPlaying);
        return;
    }
    if (name == "next")
        GoTo(gIndex + 1);
    else if (name == "previous")
        GoTo(gIndex - 1);
    else if (name == "first")
        GoTo(0);
    else if (name == "last")
        GoTo(gCount - 1);
    else
        return;
    UserMoved();
}

function OpenLink(n) {
    var link = GlobalText("url_" + n);
    if (link.length == 0)
        return;
    trace("link: " + (n + 1));
    getURL(link, UrlTargetName(GlobalNumber("url_target", 0)));
    UserMoved();
}

// ---- music ---------------------------------------------------------------------------------

function StartMusic() {
    if (GlobalFlag("havemusic") && gRoot.music_mc != undefined)
        gMusic = gRoot.music_mc;
    UpdateMusic();
}

function UpdateMusic() {
    if (gMusic == undefined)
        return;
    if (gPlaying)
        gMusic.play();
    else
        gMusic.stop();
}

// ---- titles --------------------------------------------------------------------------------

function ShowTexts(n) {
    var layer = gLayers.text;
    layer.title.removeTextField();
    layer.desc.removeTextField();
    layer.band.removeMovieClip();
    var c = gGeom.caption;
    if (!GlobalFlag("show_title") || c == undefined)
        return;
    var title = GlobalText("title_" + n);
    var desc = GlobalText("desc_" + n);
    if (title.length == 0 && desc.length == 0)
        return;
    var band = layer.createEmptyMovieClip("band", 2);
    var y = c.y + 4;
    var ink = c.ink != undefined ? c.ink : gSkin.ink;
    if (title.length > 0) {
        var t = MakeLabel(layer, "title", 3, gSkin.font, c.size, ink, true, false);
        SetCentredText(t, title, c.x + 8, c.w - 16);
        t._y = Math.round(y);
        y += t._height;
    }
    if (desc.length > 0) {
        var d = MakeLabel(layer, "desc", 4, gSkin.font, Math.max(10, c.size - 3), ink, false, true);
        SetCentredHtml(d, desc, c.x + 8, c.w - 16);
        d._y = Math.round(y);
        y += d._height;
        trace("description: " + (n + 1) + " " + d.text);
    }
    // Over the photo the texts get a band of their own, as tall as they need.
    if (c.overlay) {
        var top = c.y + c.h - (y - c.y) - 8;
        var shift = top - c.y;
        layer.title._y += shift;
        layer.desc._y += shift;
        DrawRect(band, c.x, top, c.w, y - c.y + 8, c.band, 55);
    }
}

// Descriptions are written in the text field's HTML (b, i, u, font, br, p, a...), as in the
// template albums; what the tags leave unsaid keeps the label's font, size and colour. A text the
// player makes nothing of shows as it was typed.
function SetCentredHtml(field, html, x, width) {
    field.html = true;
    field.wordWrap = false;
    field.multiline = false;
    field.autoSize = "left";
    var style = field.getNewTextFormat();
    style.align = "left";
    field.setNewTextFormat(style);
    field.htmlText = html;
    if (field.text.length == 0) {
        field.html = false;
        SetCentredText(field, html, x, width);
        return;
    }
    if (field._width > width) {
        field.multiline = true;
        field.wordWrap = true;
        field._width = width;
        style.align = "center";
        field.setNewTextFormat(style);
        field.htmlText = html;
    }
    field._x = Math.round(x + (width - field._width) / 2);
}

// ---- buttons -------------------------------------------------------------------------------

function BuildButtons() {
    if (!GlobalFlag("showbutton") || gCount == 0 || gGeom.buttons == undefined)
        return;
    var b = gGeom.buttons;
    var names = ["previous", "toggle", "next"];
    for (var i = 0; i < 3; ++i) {
        var button = gLayers.buttons.createEmptyMovieClip("button_" + names[i], i + 1);
        button.command = names[i];
        SkinDrawButton(gSkin, button, b.size);
        button.icon = button.createEmptyMovieClip("icon", 5);
        button._x = Math.round(b.x + i * (b.size + b.gap));
        button._y = Math.round(b.y);
        button.onRelease = function () {
            trace("button: " + this.command);
            PlayerCommand(this.command);
        };
    }
    trace("buttons: " + Math.round(b.x) + " " + Math.round(b.y) + " " + b.size + " " + b.gap);
    DrawIcon(gLayers.buttons.button_previous.icon, "previous", b.size);
    DrawIcon(gLayers.buttons.button_next.icon, "next", b.size);
    DrawPlayIcon();
}

function DrawPlayIcon() {
    var toggle = gLayers.buttons.button_toggle;
    if (toggle == undefined)
        return;
    toggle.icon.clear();
    DrawIcon(toggle.icon, gPlaying ? "pause" : "play", gGeom.buttons.size);
}

function DrawIcon(clip, kind, size) {
    var s = size;
    var c = gSkin.buttonInk;
    if (kind == "play") {
        DrawPolygon(clip, [s * 0.38, s * 0.28, s * 0.74, s * 0.5, s * 0.38, s * 0.72], c, 100);
    } else if (kind == "pause") {
        DrawRect(clip, s * 0.32, s * 0.28, s * 0.13, s * 0.44, c, 100);
        DrawRect(clip, s * 0.55, s * 0.28, s * 0.13, s * 0.44, c, 100);
    } else if (kind == "previous") {
        DrawRect(clip, s * 0.28, s * 0.3, s * 0.08, s * 0.4, c, 100);
        DrawPolygon(clip, [s * 0.7, s * 0.3, s * 0.38, s * 0.5, s * 0.7, s * 0.7], c, 100);
    } else {
        DrawPolygon(clip, [s * 0.3, s * 0.3, s * 0.62, s * 0.5, s * 0.3, s * 0.7], c, 100);
        DrawRect(clip, s * 0.64, s * 0.3, s * 0.08, s * 0.4, c, 100);
    }
}

// ---- thumbnail strip -----------------------------------------------------------------------

function BuildStrip() {
    var s = gGeom.strip;
    if (s == undefined || gCount == 0)
        return;
    var tw = GlobalNumber("thumnail_width", 120);
    var th = GlobalNumber("thumnail_height", 90);
    var container = gRoot.thumbnail;
    var usePhotos = gSkin.thumbs && container != undefined && container.thumbnail_1 != undefined;
    if (!usePhotos)
        container = MakeRootLayer("player_tiles", 4040);
    else
        container.swapDepths(RootDepth(4040));
    var cells = StripCells(s, gCount, tw / th);
    for (var i = 0; i < gCount; ++i) {
        var cell = cells[i];
        var clip = usePhotos ? container["thumbnail_" + (i + 1)] : MakeTile(container, i, cell);
        if (clip == undefined)
            clip = MakeTile(container, i, cell);
        if (usePhotos || clip._name != "tile_" + i) {
            clip._xscale = 100;
            clip._yscale = 100;
            var w = clip._width > 0 ? clip._width : tw;
            var h = clip._height > 0 ? clip._height : th;
            var scale = Math.min(cell.w / w, cell.h / h);
            clip._xscale = clip._yscale = scale * 100;
            clip._x = cell.x + (cell.w - w * scale) / 2;
            clip._y = cell.y + (cell.h - h * scale) / 2;
        }
        clip.photoIndex = i;
        clip.onRelease = function () {
            trace("thumbnail: " + (this.photoIndex + 1));
            GoTo(this.photoIndex);
            UserMoved();
        };
        gThumbs.push({ clip: clip, x: cell.x, y: cell.y, w: cell.w, h: cell.h });
        trace("cell: " + (i + 1) + " " + Math.round(s.x + cell.x) + " " + Math.round(s.y + cell.y) + " " +
              Math.round(cell.w) + " " + Math.round(cell.h));
    }
    container._x = s.x;
    container._y = s.y;
    gLayers.strip = container;
    DrawRect(gLayers.stripMask, s.x, s.y, s.w, s.h, 0, 100);
    container.setMask(gLayers.stripMask);
    gLayers.marker._x = s.x;
    gLayers.marker._y = s.y;
    var markerMask = MakeRootLayer("player_marker_mask", 4043);
    DrawRect(markerMask, s.x - 3, s.y - 3, s.w + 6, s.h + 6, 0, 100);
    gLayers.marker.setMask(markerMask);
}

// Where each thumbnail goes inside the strip: a row, a column, or a grid filling the area.
function StripCells(s, count, aspect) {
    var cells = new Array();
    var gap = s.gap;
    var i;
    if (s.kind == "grid") {
        var best = 0, bestCols = 1;
        for (var cols = 1; cols <= count; ++cols) {
            var rows = Math.ceil(count / cols);
            var cw = (s.w - gap * (cols + 1)) / cols;
            var ch = (s.h - gap * (rows + 1)) / rows;
            var size = Math.min(cw / aspect, ch);
            if (size > best) {
                best = size;
                bestCols = cols;
            }
        }
        var cellH = Math.max(8, best);
        var cellW = cellH * aspect;
        for (i = 0; i < count; ++i)
            cells.push({ x: gap + (i % bestCols) * (cellW + gap), y: gap + Math.floor(i / bestCols) * (cellH + gap),
                         w: cellW, h: cellH });
    } else if (s.kind == "column") {
        var colW = s.w - 2 * gap;
        var colH = s.cell != undefined ? s.cell : colW / aspect;
        for (i = 0; i < count; ++i)
            cells.push({ x: gap, y: gap + i * (colH + gap), w: colW, h: colH });
    } else {
        var rowH = s.h - 2 * gap;
        var rowW = s.cell != undefined ? s.cell : rowH * aspect;
        var start = gap;
        // A short row sits in the middle of the strip.
        var span = count * (rowW + gap) + gap;
        if (span < s.w)
            start = (s.w - span) / 2 + gap;
        for (i = 0; i < count; ++i)
            cells.push({ x: start + i * (rowW + gap), y: gap, w: rowW, h: rowH });
    }
    return cells;
}

// Without thumbnails in the movie the strip shows numbered tiles.
function MakeTile(container, i, cell) {
    var tile = container.createEmptyMovieClip("tile_" + i, i + 1);
    SkinDrawTile(gSkin, tile, cell.w, cell.h);
    var label = MakeLabel(tile, "number", 1, gSkin.font, Math.max(9, Math.min(16, cell.h * 0.45)),
                          gSkin.buttonInk, true, false);
    SetLabelText(label, String(i + 1));
    label._x = Math.round((cell.w - label._width) / 2);
    label._y = Math.round((cell.h - label._height) / 2);
    tile._x = cell.x;
    tile._y = cell.y;
    return tile;
}

// Rings the current photo's cell and scrolls the strip so that it can be seen.
function MarkThumb(n) {
    var s = gGeom.strip;
    if (s == undefined || gThumbs[n] == undefined)
        return;
    var cell = gThumbs[n];
    var offset = 0;
    if (s.kind == "column") {
        var lengthY = gThumbs[gCount - 1].y + cell.h + s.gap;
        if (lengthY > s.h)
            offset = Clamp(cell.y + cell.h / 2 - s.h / 2, 0, lengthY - s.h);
        gLayers.strip._y = s.y - offset;
        gLayers.marker._y = s.y - offset;
    } else if (s.kind != "grid") {
        var lengthX = gThumbs[gCount - 1].x + cell.w + s.gap;
        if (lengthX > s.w)
            offset = Clamp(cell.x + cell.w / 2 - s.w / 2, 0, lengthX - s.w);
        gLayers.strip._x = s.x - offset;
        gLayers.marker._x = s.x - offset;
    }
    var m = gLayers.marker;
    m.clear();
    m.lineStyle(3, gSkin.accent, 100);
    m.moveTo(cell.x - 2, cell.y - 2);
    m.lineTo(cell.x + cell.w + 2, cell.y - 2);
    m.lineTo(cell.x + cell.w + 2, cell.y + cell.h + 2);
    m.lineTo(cell.x - 2, cell.y + cell.h + 2);
    m.lineTo(cell.x - 2, cell.y - 2);
}

gPlayer.onEnterFrame = WaitForMovie;
