// Harbour Lights: photos cross-fade with a slow camera move, captions on a band, a thumbnail
// strip and round buttons below the show, and the album's soundtrack streaming behind it.
// Everything it shows comes from the parameter file written beside it.

Stage.scaleMode = "noScale";
Stage.align = "TL";

var gSet = new Object();
var gArea = new Object();
var gPhase = "loading";
var gCurrent = -1;
var gShown = undefined;       // the slot on screen
var gPending = undefined;     // the slot coming next (loading or loaded)
var gLeaving = undefined;     // the slot giving way during a transition
var gTransition = undefined;
var gElapsed = 0;
var gPaused = false;
var gLastTick = 0;
var gSlotDepth = 10;
var gTitleShown = false;
var gThumbs = new Array();
var gStripOffset = 0;
var gMusic = undefined;
var gPhotoLoader = new MovieClipLoader();
var gPhotoEvents = new Object();
gPhotoLoader.addListener(gPhotoEvents);

var gBackdrop = gMovie.createEmptyMovieClip("backdrop", 1);
var gPhotos = gMovie.createEmptyMovieClip("photos", 10);
var gPhotoMask = gMovie.createEmptyMovieClip("photoMask", 11);
var gWatermark = gMovie.createEmptyMovieClip("watermark", 20);
var gLogo = gMovie.createEmptyMovieClip("logo", 25);
var gCaption = gMovie.createEmptyMovieClip("caption", 30);
var gCard = gMovie.createEmptyMovieClip("card", 40);
var gBar = gMovie.createEmptyMovieClip("bar", 50);
var gStrip = gMovie.createEmptyMovieClip("strip", 60);
var gStripMask = gMovie.createEmptyMovieClip("stripMask", 61);
var gTip = gMovie.createEmptyMovieClip("tip", 90);
var gIntro = gMovie.createEmptyMovieClip("intro", 95);
var gGate = gMovie.createEmptyMovieClip("gate", 97);
var gNotice = gMovie.createEmptyMovieClip("notice", 99);
var gLoading = gMovie.createEmptyMovieClip("loading", 98);
var gTransMask = gPhotos.createEmptyMovieClip("transitionMask", 1000);
var gTransOverlay = gPhotos.createEmptyMovieClip("transitionOverlay", 1001);
gPhotos.setMask(gPhotoMask);

function ReadSettings() {
    gSet.width = ParamNumber("stage.width", 720, 1, 4096);
    gSet.height = ParamNumber("stage.height", 540, 1, 4096);
    gSet.minWidth = ParamNumber("stage.minWidth", 0, 0, 4096);
    gSet.minHeight = ParamNumber("stage.minHeight", 0, 0, 4096);
    gSet.stageColor = ParamColor("stage.stageColor", 0x141A20);
    gSet.showTime = ParamNumber("timing.showTime", 5, 0.5, 3600);
    gSet.transitionTime = ParamNumber("timing.transitionTime", 2, 0, 60);
    gSet.loop = ParamBool("timing.loop", true);
    gSet.startIndex = Math.floor(ParamNumber("timing.startIndex", 1, 1, 100000));
    gSet.zoom = ParamNumber("timing.zoom", 1.15, 1, 3);
    gSet.panSpeed = ParamNumber("timing.panSpeed", 0.5, 0, 20);
    gSet.marginTop = ParamNumber("photos.marginTop", 20, 0, 2000);
    gSet.marginLeft = ParamNumber("photos.marginLeft", 20, 0, 2000);
    gSet.marginBottom = ParamNumber("photos.marginBottom", 100, 0, 2000);
    gSet.marginRight = ParamNumber("photos.marginRight", 20, 0, 2000);
    gSet.thumbnails = ParamBool("photos.thumbnails", true);
    gSet.thumbWidth = ParamNumber("photos.thumbWidth", 96, 8, 1000);
    gSet.thumbHeight = ParamNumber("photos.thumbHeight", 72, 8, 1000);
    gSet.thumbRows = Math.floor(ParamNumber("photos.thumbRows", 1, 1, 8));
    gSet.captions = ParamBool("captions.visible", true);
    gSet.font = ParamText("captions.font", "Georgia");
    gSet.fontSize = ParamNumber("captions.fontSize", 14, 6, 96);
    gSet.textColor = ParamColor("captions.color", 0xFAF5F0);
    gSet.backing = ParamNumber("captions.backingAlpha", 60, 0, 100);
    gSet.captionTop = ParamText("captions.position", "bottom").toLowerCase() == "top";
    gSet.closingLine = ParamText("captions.closingLine", "");
    gSet.logo = ParamText("decoration.logo", "");
    gSet.watermark = ParamText("decoration.watermark", "");
    gSet.intro = ParamText("decoration.intro", "");
    // Without a heading of its own the opening card names the album.
    gSet.heading = ParamText("credits.heading", "");
    if (gSet.heading.length == 0)
        gSet.heading = gAlbumTitle;
    gSet.subheading = ParamText("credits.subheading", "");
    gSet.author = ParamText("credits.author", "");
    gSet.place = ParamText("credits.place", "");
    gSet.homepage = ParamText("credits.homepage", "");
    gSet.passPhrase = ParamText("credits.passPhrase", "");
    gSet.playLabel = ParamText("buttons.playLabel", "Play");
    gSet.pauseLabel = ParamText("buttons.pauseLabel", "Pause");
    gSet.previousLabel = ParamText("buttons.previousLabel", "Previous");
    gSet.nextLabel = ParamText("buttons.nextLabel", "Next");
    gSet.fullScreenLabel = ParamText("buttons.fullScreenLabel", "Full screen");
    gSet.music = ParamText("sound.music", "");
    gSet.randomSet = ParamText("sound.transitionArray", "");
    // Light text on the band reads best; dark text gets a light band.
    gSet.bandColor = Brightness(gSet.textColor) > 128 ? 0x000000 : 0xFFFFFF;
    gSet.accent = Brightness(gSet.stageColor) > 128 ? 0x1E3A52 : 0xF6D58E;
    gSet.controlColor = Brightness(gSet.stageColor) > 128 ? 0x24303A : 0xE8EEF3;
}

function Layout() {
    var w = StageWidth(gSet.width, gSet.minWidth);
    var h = StageHeight(gSet.height, gSet.minHeight);
    gSet.stageW = w;
    gSet.stageH = h;
    gArea.x = gSet.marginLeft;
    gArea.y = gSet.marginTop;
    gArea.w = Math.max(16, w - gSet.marginLeft - gSet.marginRight);
    gArea.h = Math.max(16, h - gSet.marginTop - gSet.marginBottom);

    gBackdrop.clear();
    DrawRect(gBackdrop, 0, 0, w, h, gSet.stageColor, 100);
    // A faint frame around the photo area gives the show an edge on any colour.
    DrawRect(gBackdrop, gArea.x - 1, gArea.y - 1, gArea.w + 2, gArea.h + 2, gSet.accent, 18);
    DrawRect(gBackdrop, gArea.x, gArea.y, gArea.w, gArea.h, gSet.stageColor, 100);
    gPhotoMask.clear();
    DrawRect(gPhotoMask, gArea.x, gArea.y, gArea.w, gArea.h, 0, 100);

    if (gShown != undefined)
        PlaceSlot(gShown);
    if (gPending != undefined)
        PlaceSlot(gPending);
    if (gLeaving != undefined)
        PlaceSlot(gLeaving);
    PlaceDecorations();
    PlaceControls();
    PlaceStrip();
    PlaceCaption();
    if (gNotice.field != undefined)
        PlaceNotice();
}

// ---- messages ------------------------------------------------------------------------------

function ShowNotice(text) {
    Report("message: " + text);
    gNotice.clear();
    if (gNotice.field == undefined)
        gNotice.field = MakeLabel(gNotice, "text", 1, "Verdana", 15, gSet.controlColor, false, true);
    gNotice.field.text = text;
    gNotice._visible = true;
    PlaceNotice();
}

function PlaceNotice() {
    var f = gNotice.field;
    var w = Math.min(420, gSet.stageW - 40);
    SetCentredText(f, f.text, 20, w - 40);
    f._y = 16;
    gNotice.clear();
    DrawRoundRect(gNotice, 0, 0, w, f._height + 32, 12, gSet.bandColor, 55);
    gNotice._x = Math.round((gSet.stageW - w) / 2);
    gNotice._y = Math.round((gSet.stageH - f._height - 32) / 2);
}

// ---- photo slots ---------------------------------------------------------------------------

function CreateSlot(index) {
    gSlotDepth = gSlotDepth >= 900 ? 10 : gSlotDepth + 1;
    var slot = gPhotos.createEmptyMovieClip("slot" + gSlotDepth, gSlotDepth);
    var camera = slot.createEmptyMovieClip("camera", 1);
    var picture = camera.createEmptyMovieClip("picture", 1);
    slot.index = index;
    slot.loaded = false;
    slot.cameraTime = 0;
    slot.zoomIn = index % 2 == 0;
    var angle = Math.random() * 2 * Math.PI;
    slot.panX = Math.cos(angle);
    slot.panY = Math.sin(angle);
    slot._visible = false;
    ResetSlot(slot, gArea);
    var slide = gSlides[index];
    slot.useCamera = slide.panZoom && gSet.zoom > 1.001;
    if (slide.link.length > 0) {
        slot.onRelease = function () {
            getURL(gSlides[this.index].link, gSlides[this.index].target);
        };
    }
    if (slide.photoUrl.length == 0)
        PhotoFailed(slot);
    else
        gPhotoLoader.loadClip(slide.photoUrl, picture);
    return slot;
}

gPhotoEvents.onLoadInit = function (target) {
    var slot = target._parent._parent;
    if (slot.camera == undefined)
        return;
    if (!(target._width > 0 && target._height > 0)) {
        Report("photo: " + (slot.index + 1) + " failed empty");
        PhotoFailed(slot);
        return;
    }
    slot.naturalW = target._width;
    slot.naturalH = target._height;
    slot.loaded = true;
    Report("photo: " + (slot.index + 1) + " loaded " + slot.naturalW + "x" + slot.naturalH);
    PlaceSlot(slot);
};

gPhotoEvents.onLoadError = function (target, problem) {
    var slot = target._parent._parent;
    if (slot.camera == undefined)
        return;
    Report("photo: " + (slot.index + 1) + " failed " + problem);
    PhotoFailed(slot);
};

// A photo that cannot be loaded still takes its turn, as a quiet placeholder.
function PhotoFailed(slot) {
    var picture = slot.camera.picture;
    slot.naturalW = gArea.w;
    slot.naturalH = gArea.h;
    DrawRect(picture, 0, 0, gArea.w, gArea.h, gSet.bandColor, 25);
    var label = MakeLabel(picture, "missing", 1, "Verdana", 12, gSet.controlColor, false, false);
    SetLabelText(label, "This photo could not be loaded.");
    label._x = (gArea.w - label._width) / 2;
    label._y = (gArea.h - label._height) / 2;
    slot.loaded = true;
    PlaceSlot(slot);
}

// The photo fits the area, centred on the slot's registration point.
function PlaceSlot(slot) {
    if (!slot.loaded)
        return;
    var picture = slot.camera.picture;
    var scale = Math.min(gArea.w / slot.naturalW, gArea.h / slot.naturalH);
    picture._xscale = picture._yscale = scale * 100;
    picture._x = -slot.naturalW * scale / 2;
    picture._y = -slot.naturalH * scale / 2;
    slot.shownW = slot.naturalW * scale;
    slot.shownH = slot.naturalH * scale;
    if (gTransition == undefined || gTransition.incoming != slot)
        ResetSlot(slot, gArea);
    MoveCamera(slot, 0);
}

// The slow camera move: a zoom between 1 and the zoom factor and a drift that never shows
// the photo's edge.
function MoveCamera(slot, dt) {
    if (!slot.loaded || !slot.useCamera)
        return;
    slot.cameraTime += dt;
    var slide = gSlides[slot.index];
    var seconds = SlideSeconds(slide) + 2 * gSet.transitionTime;
    var t = Clamp(slot.cameraTime / (seconds * 1000), 0, 1);
    var z = slot.zoomIn ? 1 + (gSet.zoom - 1) * t : gSet.zoom - (gSet.zoom - 1) * t;
    var camera = slot.camera;
    camera._xscale = camera._yscale = z * 100;
    var travel = gSet.panSpeed * gFrameRate * slot.cameraTime / 1000;
    var roomX = Math.max(0, (slot.shownW * z - gArea.w) / 2);
    var roomY = Math.max(0, (slot.shownH * z - gArea.h) / 2);
    camera._x = Clamp(slot.panX * travel, -roomX, roomX);
    camera._y = Clamp(slot.panY * travel, -roomY, roomY);
}

function SlideSeconds(slide) {
    return slide.seconds > 0 ? slide.seconds : gSet.showTime;
}

function DropSlot(slot) {
    if (slot == undefined)
        return;
    gPhotoLoader.unloadClip(slot.camera.picture);
    slot.removeMovieClip();
}

// ---- the show ------------------------------------------------------------------------------

function StartShow() {
    gBar._visible = gStrip._visible = true;
    gPhase = "waiting";
    var first = Clamp(gSet.startIndex - 1, 0, gSlides.length - 1);
    Request(first);
    StartMusic();
}

function Request(index) {
    if (gPending != undefined && gPending.index != index) {
        DropSlot(gPending);
        gPending = undefined;
    }
    if (gPending == undefined)
        gPending = CreateSlot(index);
    gPhase = "waiting";
}

function Preload(index) {
    if (gPending == undefined && gSlides.length > 1)
        gPending = CreateSlot(index);
}

function NextIndex(index) {
    return index + 1 < gSlides.length ? index + 1 : (gSet.loop ? 0 : -1);
}

function BeginSlide() {
    FinishTransition();
    var slot = gPending;
    gPending = undefined;
    gLeaving = gShown;
    gShown = slot;
    gCurrent = slot.index;
    HideCaption();
    var effect = ResolveTransition(gSlides[gCurrent].transition, gSet.randomSet);
    if (gLeaving == undefined && effect != kNoTransition)
        effect = 29;  // the first photo fades in from the stage colour
    if (gSet.transitionTime <= 0)
        effect = kNoTransition;
    Report("transition: " + (gCurrent + 1) + " effect " + effect);
    gTransition = new Object();
    gTransition.index = effect;
    gTransition.incoming = slot;
    gTransition.outgoing = gLeaving;
    gTransition.mask = gTransMask;
    gTransition.overlay = gTransOverlay;
    gTransition.area = gArea;
    BeginTransition(gTransition);
    gElapsed = 0;
    gPhase = "transition";
    MarkThumb(gCurrent);
    UpdateCounter();
    var after = NextIndex(gCurrent);
    if (after >= 0 && after != gCurrent)
        Preload(after);
}

function FinishTransition() {
    if (gTransition == undefined)
        return;
    EndTransition(gTransition);
    gTransition = undefined;
    DropSlot(gLeaving);
    gLeaving = undefined;
}

function Advance() {
    var after = NextIndex(gCurrent);
    if (after < 0) {
        ShowClosing();
        return;
    }
    // A single photo in a loop simply stays.
    if (after == gCurrent) {
        gElapsed = 0;
        return;
    }
    Request(after);
}

function GoTo(index) {
    if (gSlides.length == 0 || gPhase == "loading" || gPhase == "gate" || gPhase == "intro")
        return;
    HideCard();
    if (index == gCurrent && gPhase != "ended")
        return;
    Request(index);
}

function Step(delta) {
    if (gSlides.length == 0)
        return;
    var index = gCurrent + delta;
    if (index < 0)
        index = gSlides.length - 1;
    if (index >= gSlides.length)
        index = 0;
    GoTo(index);
}

function SetPaused(paused) {
    gPaused = paused;
    DrawPlayButton();
    Report(paused ? "paused" : "playing");
}

function TogglePlay() {
    if (gPhase == "ended") {
        SetPaused(false);
        GoTo(0);
        return;
    }
    SetPaused(!gPaused);
}

function Tick() {
    var now = getTimer();
    var dt = Clamp(now - gLastTick, 0, 250);
    gLastTick = now;
    UpdateStrip();
    if (gPhase == "intro") {
        TickIntro(dt);
        return;
    }
    // Paused, the show neither moves on by itself nor moves the camera; a photo asked for with
    // the buttons still comes in.
    if (!gPaused) {
        if (gShown != undefined)
            MoveCamera(gShown, dt);
        if (gLeaving != undefined)
            MoveCamera(gLeaving, dt);
    }
    TickLoading(gLoading, gPhase == "waiting" && gShown == undefined, dt, gArea.x + gArea.w / 2,
                gArea.y + gArea.h / 2, gSet.controlColor);
    if (gPhase == "waiting") {
        if (gPending != undefined && gPending.loaded)
            BeginSlide();
    } else if (gPhase == "transition") {
        gElapsed += dt;
        var p = gSet.transitionTime > 0 ? gElapsed / (gSet.transitionTime * 1000) : 1;
        if (gTransition.index == kNoTransition)
            p = 1;
        StepTransition(gTransition, Clamp(p, 0, 1));
        if (p >= 1) {
            FinishTransition();
            gElapsed = 0;
            gPhase = "holding";
            ShowCaption();
            if (!gTitleShown) {
                gTitleShown = true;
                ShowTitleCard();
            }
            Report("shown: " + (gCurrent + 1));
        }
    } else if (gPhase == "holding" && !gPaused) {
        gElapsed += dt;
        if (gElapsed >= SlideSeconds(gSlides[gCurrent]) * 1000)
            Advance();
    }
    TickCard(gPhase == "holding" ? gElapsed : 0);
    TickCaption(dt);
}

// ---- captions ------------------------------------------------------------------------------

function ShowCaption() {
    if (!gSet.captions || gCurrent < 0)
        return;
    var slide = gSlides[gCurrent];
    if (slide.title.length == 0 && slide.description.length == 0) {
        HideCaption();
        return;
    }
    if (gCaption.heading == undefined) {
        gCaption.band = gCaption.createEmptyMovieClip("band", 1);
        gCaption.heading = MakeLabel(gCaption, "heading", 2, gSet.font, gSet.fontSize + 3, gSet.textColor, true, true);
        gCaption.body = MakeLabel(gCaption, "body", 3, gSet.font, gSet.fontSize, gSet.textColor, false, true);
    }
    Report("caption: " + slide.title + " | " + slide.description);
    SetLabelText(gCaption.heading, slide.title);
    // Descriptions may carry formatting, as the photo properties allow HTML in them.
    gCaption.bodyHtml = slide.description;
    SetLabelHtml(gCaption.body, gCaption.bodyHtml);
    gCaption.target = 100;
    gCaption._alpha = 0;
    gCaption._visible = true;
    PlaceCaption();
}

function HideCaption() {
    gCaption.target = 0;
}

function TickCaption(dt) {
    if (gCaption.target == undefined)
        return;
    var step = dt / 4;
    if (gCaption._alpha < gCaption.target)
        gCaption._alpha = Math.min(gCaption.target, gCaption._alpha + step);
    else if (gCaption._alpha > gCaption.target)
        gCaption._alpha = Math.max(gCaption.target, gCaption._alpha - step * 2);
    gCaption._visible = gCaption._alpha > 0;
}

function PlaceCaption() {
    if (gCaption.heading == undefined)
        return;
    var pad = Math.round(gSet.fontSize * 0.8);
    var width = gArea.w - 2 * pad;
    var heading = gCaption.heading;
    var body = gCaption.body;
    heading._width = width;
    body._width = width;
    SetLabelText(heading, heading.text);
    SetLabelHtml(body, gCaption.bodyHtml);
    heading._x = body._x = pad;
    heading._y = pad * 0.75;
    var headingH = heading.text.length > 0 ? heading._height : 0;
    body._y = heading._y + headingH;
    var bodyH = body.text.length > 0 ? body._height : 0;
    var bandH = Math.min(gArea.h, Math.round(headingH + bodyH + pad * 1.5));
    gCaption.band.clear();
    DrawRect(gCaption.band, 0, 0, gArea.w, bandH, gSet.bandColor, gSet.backing);
    gCaption._x = gArea.x;
    gCaption._y = gSet.captionTop ? gArea.y : gArea.y + gArea.h - bandH;
}

// ---- title and closing cards ---------------------------------------------------------------

function CreditsLine() {
    var parts = new Array();
    if (gSet.author.length > 0)
        parts.push(gSet.author);
    if (gSet.place.length > 0)
        parts.push(gSet.place);
    return parts.join("  \u00B7  ");
}

function BuildCard(lines, withLink) {
    HideCard();
    var y = 0;
    var width = Math.min(gArea.w - 40, 520);
    var sizes = [Math.round(gSet.fontSize * 1.9), gSet.fontSize + 2, gSet.fontSize];
    for (var i = 0; i < lines.length; ++i) {
        if (lines[i].length == 0)
            continue;
        var field = MakeLabel(gCard, "line" + i, 10 + i, gSet.font, sizes[Math.min(i, 2)],
                              i == 0 ? gSet.accent : gSet.textColor, i == 0, true);
        SetCentredText(field, lines[i], 24, width);
        field._y = 18 + y;
        y += field._height + 4;
    }
    if (withLink && gSet.homepage.length > 0) {
        var link = MakeLabel(gCard, "link", 20, gSet.font, gSet.fontSize, gSet.accent, false, false);
        SetLabelText(link, gSet.homepage);
        link._x = 24 + (width - link._width) / 2;
        link._y = 18 + y + 4;
        var hit = gCard.createEmptyMovieClip("hit", 21);
        DrawRect(hit, link._x, link._y, link._width, link._height, 0, 0);
        hit.onRelease = function () {
            getURL(HomepageUrl(), "_blank");
        };
        y += link._height + 8;
    }
    if (y == 0)
        return false;
    var back = gCard.createEmptyMovieClip("back", 1);
    DrawRoundRect(back, 0, 0, width + 48, y + 32, 14, gSet.bandColor, Math.max(45, gSet.backing));
    gCard._x = Math.round(gArea.x + (gArea.w - width - 48) / 2);
    gCard._y = Math.round(gArea.y + (gArea.h - y - 32) / 2);
    gCard._alpha = 0;
    gCard._visible = true;
    gCard.fadeIn = true;
    return true;
}

function HomepageUrl() {
    var address = gSet.homepage;
    if (address.indexOf("://") < 0 && address.indexOf("mailto:") != 0)
        address = "http://" + address;
    return address;
}

function HideCard() {
    for (var i = 0; i < 5; ++i)
        gCard["line" + i].removeTextField();
    gCard.link.removeTextField();
    gCard.hit.removeMovieClip();
    gCard.back.removeMovieClip();
    gCard._visible = false;
    gCard.kind = "";
}

function ShowTitleCard() {
    if (BuildCard([gSet.heading, gSet.subheading, CreditsLine()], false)) {
        gCard.kind = "title";
        Report("title: " + gSet.heading);
    }
}

function ShowClosing() {
    gPhase = "ended";
    HideCaption();
    if (BuildCard([gSet.closingLine, CreditsLine()], true))
        gCard.kind = "closing";
    Report("closing: " + gSet.closingLine);
    DrawPlayButton();
}

// The title card stays for most of the first photo, then fades out.
function TickCard(elapsed) {
    if (!gCard._visible)
        return;
    if (gCard.fadeIn) {
        gCard._alpha = Math.min(100, gCard._alpha + 8);
        if (gCard._alpha >= 100)
            gCard.fadeIn = false;
    } else if (gCard.kind == "title" && elapsed > SlideSeconds(gSlides[gCurrent]) * 600) {
        gCard._alpha -= 6;
        if (gCard._alpha <= 0)
            HideCard();
    }
}

// ---- logo and watermark --------------------------------------------------------------------

var gDecorLoader = new MovieClipLoader();
var gDecorEvents = new Object();
gDecorLoader.addListener(gDecorEvents);
gDecorEvents.onLoadInit = function (target) {
    if (!(target._width > 0 && target._height > 0))
        return;
    target._parent.loaded = true;
    target._parent.naturalW = target._width;
    target._parent.naturalH = target._height;
    Report(target._parent._name + ": loaded");
    PlaceDecorations();
};
gDecorEvents.onLoadError = function (target, problem) {
    Report(target._parent._name + ": failed " + problem);
};

function LoadDecorations() {
    if (gSet.logo.length > 0)
        gDecorLoader.loadClip(gSet.logo, gLogo.createEmptyMovieClip("picture", 1));
    if (gSet.watermark.length > 0) {
        gDecorLoader.loadClip(gSet.watermark, gWatermark.createEmptyMovieClip("picture", 1));
        gWatermark._alpha = 70;
    }
}

function PlaceDecorations() {
    var inset = 12;
    if (gLogo.loaded) {
        var scale = Math.min(1, Math.min(gArea.w / 4 / gLogo.naturalW, gArea.h / 4 / gLogo.naturalH));
        gLogo._xscale = gLogo._yscale = scale * 100;
        gLogo._x = Math.round(gArea.x + gArea.w - gLogo.naturalW * scale - inset);
        gLogo._y = Math.round(gArea.y + inset);
    }
    if (gWatermark.loaded) {
        var mark = Math.min(1, Math.min(gArea.w / 3 / gWatermark.naturalW, gArea.h / 3 / gWatermark.naturalH));
        gWatermark._xscale = gWatermark._yscale = mark * 100;
        gWatermark._x = Math.round(gArea.x + gArea.w - gWatermark.naturalW * mark - inset);
        var bottom = gArea.y + gArea.h - inset;
        if (!gSet.captionTop && gCaption._visible)
            bottom -= gCaption._height;
        if (!ButtonsBelowPhotos())
            bottom -= kButtonSize + 12;
        gWatermark._y = Math.round(bottom - gWatermark.naturalH * mark);
    }
}

// ---- buttons -------------------------------------------------------------------------------

var kButtonSize = 30;

function MakeButton(name, depth, label, action) {
    var button = gBar.createEmptyMovieClip(name, depth);
    button.face = button.createEmptyMovieClip("face", 1);
    button.icon = button.createEmptyMovieClip("icon", 2);
    button.label = label;
    button.onRollOver = function () {
        this.face._alpha = 100;
        ShowTip(this, this.label);
    };
    button.onRollOut = button.onReleaseOutside = function () {
        this.face._alpha = 55;
        HideTip();
    };
    button.onRelease = function () {
        action();
        ShowTip(this, this.label);
    };
    button.face._alpha = 55;
    DrawCircle(button.face, 0, 0, kButtonSize / 2, gSet.controlColor, 30);
    DrawCircle(button.face, 0, 0, kButtonSize / 2 - 2, gSet.stageColor, 70);
    return button;
}

function BuildControls() {
    var previous = MakeButton("previous", 1, gSet.previousLabel, function () { Step(-1); });
    DrawTriangle(previous.icon, 3, -1);
    DrawRect(previous.icon, -6, -6, 2, 12, gSet.controlColor, 100);
    MakeButton("playButton", 2, gSet.pauseLabel, TogglePlay);
    DrawPlayButton();
    var next = MakeButton("next", 3, gSet.nextLabel, function () { Step(1); });
    DrawTriangle(next.icon, -3, 1);
    DrawRect(next.icon, 4, -6, 2, 12, gSet.controlColor, 100);
    var full = MakeButton("full", 4, gSet.fullScreenLabel, ToggleFullScreen);
    var i = full.icon;
    i.lineStyle(2, gSet.controlColor, 100);
    i.moveTo(-7, -3); i.lineTo(-7, -7); i.lineTo(-3, -7);
    i.moveTo(3, -7); i.lineTo(7, -7); i.lineTo(7, -3);
    i.moveTo(7, 3); i.lineTo(7, 7); i.lineTo(3, 7);
    i.moveTo(-3, 7); i.lineTo(-7, 7); i.lineTo(-7, 3);
    gBar.counter = MakeLabel(gBar, "counter", 10, "Verdana", 11, gSet.controlColor, false, false);
    UpdateCounter();
}

function DrawTriangle(clip, offset, direction) {
    DrawPolygon(clip, [offset - 5 * direction, -7, offset - 5 * direction, 7, offset + 6 * direction, 0],
                gSet.controlColor, 100);
}

function DrawPlayButton() {
    var button = gBar.playButton;
    if (button == undefined)
        return;
    button.icon.clear();
    var playing = !gPaused && gPhase != "ended";
    if (playing) {
        DrawRect(button.icon, -5, -7, 4, 14, gSet.controlColor, 100);
        DrawRect(button.icon, 2, -7, 4, 14, gSet.controlColor, 100);
    } else {
        DrawPolygon(button.icon, [-4, -8, -4, 8, 8, 0], gSet.controlColor, 100);
    }
    button.label = playing ? gSet.pauseLabel : gSet.playLabel;
}

function ToggleFullScreen() {
    if (Stage.displayState != undefined)
        Stage.displayState = Stage.displayState == "fullScreen" ? "normal" : "fullScreen";
    else
        getURL("fullscreen.html", "_blank");
}

// Without room below the photos the buttons sit on the photo's lower right corner.
function ButtonsBelowPhotos() {
    return gSet.marginBottom >= kButtonSize + 12;
}

function PlaceControls() {
    var gap = 8;
    var inBar = ButtonsBelowPhotos();
    var names = ["previous", "playButton", "next", "full"];
    var rowW = names.length * kButtonSize + (names.length - 1) * gap;
    var x0, y0;
    if (inBar) {
        var barTop = gArea.y + gArea.h;
        var stripOn = StripWanted();
        x0 = stripOn ? gArea.x : Math.round(gArea.x + (gArea.w - rowW) / 2);
        y0 = Math.round(barTop + (gSet.stageH - barTop) / 2 - (stripOn ? 8 : 0));
        if (stripOn)
            y0 = Math.round(barTop + Math.min(gSet.stageH - barTop, 100) / 2 - 8);
    } else {
        x0 = gArea.x + gArea.w - rowW - 12;
        y0 = gArea.y + gArea.h - kButtonSize / 2 - 12;
    }
    for (var i = 0; i < names.length; ++i) {
        gBar[names[i]]._x = x0 + kButtonSize / 2 + i * (kButtonSize + gap);
        gBar[names[i]]._y = y0;
    }
    gBar.counter._x = x0;
    gBar.counter._y = y0 + kButtonSize / 2 + 4;
    gBar.rowW = rowW;
}

function UpdateCounter() {
    if (gBar.counter == undefined)
        return;
    var text = gSlides.length > 0 ? (Math.max(gCurrent, 0) + 1) + " / " + gSlides.length : "";
    SetLabelText(gBar.counter, text);
}

function ShowTip(button, text) {
    HideTip();
    if (text.length == 0)
        return;
    var field = MakeLabel(gTip, "text", 2, "Verdana", 11, gSet.stageColor, false, false);
    SetLabelText(field, text);
    field._x = 6;
    field._y = 2;
    var back = gTip.createEmptyMovieClip("back", 1);
    DrawRoundRect(back, 0, 0, field._width + 12, field._height + 4, 5, gSet.controlColor, 92);
    var p = { x: button._x, y: button._y };
    gBar.localToGlobal(p);
    gMovie.globalToLocal(p);
    gTip._x = Math.round(Clamp(p.x - (field._width + 12) / 2, 2, gSet.stageW - field._width - 14));
    gTip._y = Math.round(p.y - kButtonSize / 2 - field._height - 10);
    gTip._visible = true;
}

function HideTip() {
    gTip.clear();
    gTip.text.removeTextField();
    gTip.back.removeMovieClip();
    gTip._visible = false;
}

// ---- thumbnail strip -----------------------------------------------------------------------

// The strip runs below the photos, so it needs a bottom margin to run in.
function StripWanted() {
    if (!gSet.thumbnails || gSlides.length == 0 || gSet.marginBottom < 32)
        return false;
    for (var i = 0; i < gSlides.length; ++i) {
        if (gSlides[i].thumbUrl.length > 0)
            return true;
    }
    return false;
}

// Thumbnails load a few at a time, in show order, so a large album does not ask for all of them
// at once.
var gThumbLoader = new MovieClipLoader();
var gThumbEvents = new Object();
gThumbLoader.addListener(gThumbEvents);
var gThumbQueue = new Array();
var gThumbsBusy = 0;
var gThumbsLoaded = 0;
var kThumbsAtOnce = 4;

function LoadNextThumbs() {
    while (gThumbsBusy < kThumbsAtOnce && gThumbQueue.length > 0) {
        var index = gThumbQueue.shift();
        ++gThumbsBusy;
        gThumbLoader.loadClip(gSlides[index].thumbUrl, gThumbs[index].picture);
    }
    if (gThumbsBusy == 0 && gThumbQueue.length == 0)
        Report("thumbnails: " + gThumbsLoaded + " loaded");
}

gThumbEvents.onLoadInit = function (target) {
    var cell = target._parent;
    if (target._width > 0 && target._height > 0) {
        var scale = Math.min(cell.cellW / target._width, cell.cellH / target._height);
        target._xscale = target._yscale = scale * 100;
        target._x = (cell.cellW - target._width) / 2;
        target._y = (cell.cellH - target._height) / 2;
        ++gThumbsLoaded;
    }
    --gThumbsBusy;
    LoadNextThumbs();
};
gThumbEvents.onLoadError = function (target, problem) {
    Report("thumbnail: " + (target._parent.index + 1) + " failed " + problem);
    --gThumbsBusy;
    LoadNextThumbs();
};

function BuildStrip() {
    if (!StripWanted())
        return;
    gStrip.setMask(gStripMask);
    gStrip.rail = gStrip.createEmptyMovieClip("rail", 1);
    for (var i = 0; i < gSlides.length; ++i) {
        var cell = gStrip.rail.createEmptyMovieClip("cell" + i, i + 1);
        cell.index = i;
        cell.frame = cell.createEmptyMovieClip("frame", 1);
        cell.picture = cell.createEmptyMovieClip("picture", 2);
        cell._alpha = 65;
        cell.onRollOver = function () { this._alpha = 100; };
        cell.onRollOut = cell.onReleaseOutside = function () {
            this._alpha = this.index == gCurrent ? 100 : 65;
        };
        cell.onRelease = function () { GoTo(this.index); };
        gThumbs.push(cell);
    }
    PlaceStrip();
    for (var j = 0; j < gThumbs.length; ++j) {
        if (gSlides[j].thumbUrl.length > 0)
            gThumbQueue.push(j);
    }
    LoadNextThumbs();
}

function PlaceStrip() {
    if (gThumbs.length == 0)
        return;
    var barTop = gArea.y + gArea.h;
    var barH = gSet.stageH - barTop;
    var left = gArea.x + gBar.rowW + 24;
    var width = gArea.x + gArea.w - left;
    var gap = 6;
    var rows = gSet.thumbRows;
    var cellH = Math.min(gSet.thumbHeight, (barH - 20 - (rows - 1) * gap) / rows);
    cellH = Math.max(12, Math.floor(cellH));
    var cellW = Math.round(gSet.thumbWidth * cellH / gSet.thumbHeight);
    var height = rows * cellH + (rows - 1) * gap;
    gStrip._x = left;
    gStrip._y = Math.round(barTop + (barH - height) / 2);
    gStrip.viewW = width;
    gStrip.pitch = cellW + gap;
    gStripMask.clear();
    DrawRect(gStripMask, left - 3, gStrip._y - 3, Math.max(0, width + 6), height + 6, 0, 100);
    for (var i = 0; i < gThumbs.length; ++i) {
        var cell = gThumbs[i];
        cell.cellW = cellW;
        cell.cellH = cellH;
        cell._x = Math.floor(i / rows) * (cellW + gap);
        cell._y = (i % rows) * (cellH + gap);
        DrawCellFrame(cell, i == gCurrent);
    }
    gStrip.columns = Math.ceil(gThumbs.length / rows);
}

function DrawCellFrame(cell, current) {
    cell.frame.clear();
    DrawRect(cell.frame, -2, -2, cell.cellW + 4, cell.cellH + 4, current ? gSet.accent : gSet.controlColor,
             current ? 100 : 20);
    DrawRect(cell.frame, 0, 0, cell.cellW, cell.cellH, gSet.stageColor, 100);
}

function MarkThumb(index) {
    for (var i = 0; i < gThumbs.length; ++i) {
        DrawCellFrame(gThumbs[i], i == index);
        gThumbs[i]._alpha = i == index ? 100 : 65;
    }
}

// The strip glides so that the current thumbnail stays in view.
function UpdateStrip() {
    if (gThumbs.length == 0 || gCurrent < 0)
        return;
    var column = Math.floor(gCurrent / gSet.thumbRows);
    var full = gStrip.columns * gStrip.pitch - 6;
    var want = column * gStrip.pitch + gStrip.pitch / 2 - gStrip.viewW / 2;
    want = Clamp(want, 0, Math.max(0, full - gStrip.viewW));
    gStripOffset += (want - gStripOffset) * 0.15;
    gStrip.rail._x = -Math.round(gStripOffset);
}

// ---- music ---------------------------------------------------------------------------------

function StartMusic() {
    if (gSet.music.length == 0)
        return;
    var holder = gMovie.createEmptyMovieClip("soundtrack", 5);
    gMusic = new Sound(holder);
    gMusic.onLoad = function (success) {
        Report("music loaded: " + success);
    };
    gMusic.onSoundComplete = function () {
        if (gSet.loop)
            this.start(0, 1);
    };
    Report("music: " + gSet.music);
    gMusic.loadSound(gSet.music, true);
}

// ---- pass phrase and opening movie ---------------------------------------------------------

// The strip and the buttons wait behind the gate too, so nothing of the album shows before it.
function ShowGate() {
    gPhase = "gate";
    gBar._visible = gStrip._visible = false;
    var w = 300;
    var prompt = MakeLabel(gGate, "prompt", 2, gSet.font, gSet.fontSize + 2, gSet.textColor, false, false);
    SetLabelText(prompt, "Please enter the pass phrase");
    prompt._x = (w - prompt._width) / 2;
    prompt._y = 18;
    gGate.createTextField("entry", 3, 24, 52, w - 48, 24);
    var entry = gGate.entry;
    entry.type = "input";
    entry.border = true;
    entry.borderColor = gSet.accent;
    entry.background = true;
    entry.backgroundColor = 0xFFFFFF;
    entry.password = true;
    entry.setNewTextFormat(new TextFormat("Verdana", 14, 0x101010));
    var hint = MakeLabel(gGate, "hint", 4, "Verdana", 11, gSet.textColor, false, false);
    SetCentredText(hint, "Press Enter to start the show.", 0, w);
    hint._y = 84;
    var back = gGate.createEmptyMovieClip("back", 1);
    DrawRoundRect(back, 0, 0, w, 112, 14, gSet.bandColor, 70);
    gGate._x = Math.round((gSet.stageW - w) / 2);
    gGate._y = Math.round((gSet.stageH - 112) / 2);
    Selection.setFocus(entry);
    var keys = new Object();
    keys.onKeyDown = function () {
        if (Key.getCode() != Key.ENTER || gPhase != "gate")
            return;
        if (gGate.entry.text == gSet.passPhrase) {
            Key.removeListener(keys);
            gGate.removeMovieClip();
            Report("gate: open");
            AfterGate();
        } else {
            SetCentredText(hint, "That is not it. Please try again.", 0, w);
            gGate.entry.text = "";
        }
    };
    Key.addListener(keys);
    Report("gate: waiting");
}

var gIntroTime = 0;

function PlayIntro() {
    gPhase = "intro";
    gBar._visible = gStrip._visible = false;
    gIntroTime = 0;
    var events = new Object();
    events.onLoadInit = function (target) {
        target._x = Math.round((gSet.stageW - target._width) / 2);
        target._y = Math.round((gSet.stageH - target._height) / 2);
        Report("intro: playing");
    };
    events.onLoadError = function (target, problem) {
        Report("intro: failed " + problem);
        EndIntro();
    };
    var loader = new MovieClipLoader();
    loader.addListener(events);
    var movie = gIntro.createEmptyMovieClip("movie", 1);
    gIntro.skip = function () { EndIntro(); };
    gIntro.onRelease = gIntro.skip;
    loader.loadClip(gSet.intro, movie);
}

// The opening movie ends at its last frame; a one-frame movie stays for one photo's time.
function TickIntro(dt) {
    gIntroTime += dt;
    var movie = gIntro.movie;
    var frames = movie._totalframes;
    var done = frames > 1 && movie._currentframe >= frames && movie.getBytesLoaded() >= movie.getBytesTotal();
    if (frames <= 1 && gIntroTime > gSet.showTime * 1000)
        done = true;
    if (done || gIntroTime > 60000)
        EndIntro();
}

function EndIntro() {
    if (gPhase != "intro")
        return;
    gIntro.movie.removeMovieClip();
    delete gIntro.onRelease;
    Report("intro: done");
    StartShow();
}

function AfterGate() {
    if (gSet.intro.length > 0)
        PlayIntro();
    else
        StartShow();
}

// ---- start ---------------------------------------------------------------------------------

function OnParametersRead(success) {
    ReadSettings();
    Layout();
    Report("parameters: " + gParamCount);
    Report("slides: " + gSlides.length);
    if (!success) {
        ShowNotice("The album's settings could not be read.");
        return;
    }
    Report("settings: show " + gSet.showTime + " transition " + gSet.transitionTime + " loop " + gSet.loop +
           " start " + gSet.startIndex + " zoom " + gSet.zoom + " thumbnails " + gSet.thumbnails +
           " rows " + gSet.thumbRows);
    Report("look: " + gSet.font + " " + gSet.fontSize + " " + gSet.textColor.toString(16) + " backing " +
           gSet.backing + (gSet.captionTop ? " top" : " bottom") + " stage " + gSet.stageColor.toString(16));
    // The parameter file asks for the player's own menu to be left out.
    if (!ParamBool("quenmarkMenu", true))
        Stage.showMenu = false;
    LoadDecorations();
    if (gSlides.length == 0) {
        ShowNotice("There are no photos in this album yet.");
        return;
    }
    BuildControls();
    BuildStrip();
    Layout();
    var keys = new Object();
    keys.onKeyDown = function () {
        if (gPhase == "gate")
            return;
        var code = Key.getCode();
        if (code == Key.LEFT)
            Step(-1);
        else if (code == Key.RIGHT)
            Step(1);
        else if (code == Key.SPACE)
            TogglePlay();
    };
    Key.addListener(keys);
    if (gSet.passPhrase.length > 0)
        ShowGate();
    else
        AfterGate();
}

var gResize = new Object();
gResize.onResize = function () {
    Layout();
};
Stage.addListener(gResize);

ReadSettings();
Layout();
gLastTick = getTimer();
gMovie.onEnterFrame = Tick;
// The player passes trace lines on only once the movie has started, so reading begins a few
// frames in.
var gStartFrames = 0;
gMovie.onEnterFrame = function () {
    if (++gStartFrames < 3)
        return;
    gMovie.onEnterFrame = Tick;
    gLastTick = getTimer();
    LoadParameterFile(ParameterFileName(), OnParametersRead);
};
