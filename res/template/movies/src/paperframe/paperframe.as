// Paper Frame: each photo is a paper print laid on a table, slightly askew, with its title
// written on the paper below it. A new print slides in on top of the last ones.
// Everything it shows comes from the parameter file written beside it; the album's soundtrack,
// when the album has one, lies in its resource folder.

Stage.scaleMode = "noScale";
Stage.align = "TL";

var gSet = new Object();
var gPhase = "loading";
var gCurrent = -1;
var gPrints = new Array();    // prints on the table, oldest first; the last is on top
var gPending = undefined;     // the next print, loading or ready
var gElapsed = 0;
var gLastTick = 0;
var gPrintDepth = 10;
var gPaused = false;
var gArrival = 0;             // counts prints, so they come from alternating sides
var gPhotoLoader = new MovieClipLoader();
var gPhotoEvents = new Object();
gPhotoLoader.addListener(gPhotoEvents);

var gTable = gMovie.createEmptyMovieClip("table", 1);
var gPile = gMovie.createEmptyMovieClip("pile", 10);
// Device text is not drawn when turned, so the title of the print on top is written on a flat
// layer that follows the print's paper.
var gTitle = gMovie.createEmptyMovieClip("titleLayer", 20);
var gCounter = gMovie.createEmptyMovieClip("counterLayer", 50);
var gNotice = gMovie.createEmptyMovieClip("notice", 99);
var gLoading = gMovie.createEmptyMovieClip("loading", 98);
var kMaxPrints = 3;
var kTableMargin = 28;

function ReadSettings() {
    gSet.width = ParamNumber("stage.width", 640, 1, 4096);
    gSet.height = ParamNumber("stage.height", 480, 1, 4096);
    gSet.photoWidth = ParamNumber("stage.photoWidth", 560, 16, 4096);
    gSet.photoHeight = ParamNumber("stage.photoHeight", 400, 16, 4096);
    gSet.tableColor = ParamColor("stage.tableColor", 0x5A4A3C);
    gSet.showTime = ParamNumber("timing.showTime", 4, 0.5, 3600);
    gSet.transitionTime = ParamNumber("timing.transitionTime", 1, 0, 60);
    gSet.loop = ParamBool("timing.loop", true);
    gSet.paperColor = ParamColor("paper.paperColor", 0xF5F0E6);
    gSet.border = ParamNumber("paper.border", 16, 0, 200);
    gSet.tilt = ParamNumber("paper.tilt", 2.5, 0, 45);
    gSet.titles = ParamBool("paper.titles", true);
    // The album writer puts the soundtrack into the resource folder under this name when the
    // template names none.
    gSet.music = ParamText("music", "res/background.mp3");
    gSet.randomSet = ParamText("transitionArray", "");
    var light = Brightness(gSet.paperColor) > 128;
    gSet.ink = light ? 0x2B2622 : 0xE8E2D6;
    gSet.tableLight = Brightness(gSet.tableColor) > 128;
}

function Layout() {
    gSet.stageW = StageWidth(gSet.width, 1);
    gSet.stageH = StageHeight(gSet.height, 1);
    var w = gSet.stageW, h = gSet.stageH;
    gTable.clear();
    // The table: its colour, lit from the middle and darker towards the edges.
    var box = { matrixType: "box", x: -w * 0.25, y: -h * 0.35, w: w * 1.5, h: h * 1.7, r: 0 };
    gTable.beginGradientFill("radial", [Shade(gSet.tableColor, 26), gSet.tableColor, Shade(gSet.tableColor, -34)],
                             [100, 100, 100], [0, 150, 255], box);
    gTable.moveTo(0, 0);
    gTable.lineTo(w, 0);
    gTable.lineTo(w, h);
    gTable.lineTo(0, h);
    gTable.lineTo(0, 0);
    gTable.endFill();
    for (var i = 0; i < gPrints.length; ++i) {
        if (gPrints[i].loaded)
            DressPrint(gPrints[i]);
        RestPrint(gPrints[i]);
    }
    if (gTitle._visible && gPrints.length > 0)
        ShowTitle(gPrints[gPrints.length - 1]);
    PlaceCounter();
    if (gNotice.field != undefined)
        PlaceNotice();
}

function ShowNotice(text) {
    Report("message: " + text);
    if (gNotice.field == undefined)
        gNotice.field = MakeLabel(gNotice, "text", 2, "Georgia", 16, gSet.ink, false, true);
    gNotice.field.text = text;
    PlaceNotice();
}

// A message is a small card of paper on the table.
function PlaceNotice() {
    var f = gNotice.field;
    var w = Math.min(380, gSet.stageW - 40);
    SetCentredText(f, f.text, 24, w - 48);
    f._y = 22;
    var card = gNotice.createEmptyMovieClip("card", 1);
    var h = f._height + 44;
    DrawRect(card, 3, 5, w, h, 0x000000, 25);
    DrawRect(card, 0, 0, w, h, gSet.paperColor, 100);
    gNotice._x = Math.round((gSet.stageW - w) / 2);
    gNotice._y = Math.round((gSet.stageH - h) / 2);
}

// ---- prints --------------------------------------------------------------------------------

function CreatePrint(index) {
    gPrintDepth = gPrintDepth >= 900 ? 10 : gPrintDepth + 1;
    var print = gPile.createEmptyMovieClip("print" + gPrintDepth, gPrintDepth);
    print.index = index;
    print.loaded = false;
    print.shadow = print.createEmptyMovieClip("shadow", 1);
    print.paper = print.createEmptyMovieClip("paper", 2);
    print.photo = print.createEmptyMovieClip("photo", 3);
    print.picture = print.photo.createEmptyMovieClip("picture", 1);
    print.angle = (Math.random() * 2 - 1) * gSet.tilt;
    print._visible = false;
    var slide = gSlides[index];
    if (slide.link.length > 0) {
        print.onRelease = function () {
            getURL(gSlides[this.index].link, gSlides[this.index].target);
        };
    }
    if (slide.photoUrl.length == 0)
        PrintFailed(print);
    else
        gPhotoLoader.loadClip(slide.photoUrl, print.picture);
    return print;
}

gPhotoEvents.onLoadInit = function (target) {
    var print = target._parent._parent;
    if (print.paper == undefined)
        return;
    if (!(target._width > 0 && target._height > 0)) {
        Report("photo: " + (print.index + 1) + " failed empty");
        PrintFailed(print);
        return;
    }
    print.naturalW = target._width;
    print.naturalH = target._height;
    print.loaded = true;
    Report("photo: " + (print.index + 1) + " loaded " + print.naturalW + "x" + print.naturalH);
    DressPrint(print);
};

gPhotoEvents.onLoadError = function (target, problem) {
    var print = target._parent._parent;
    if (print.paper == undefined)
        return;
    Report("photo: " + (print.index + 1) + " failed " + problem);
    PrintFailed(print);
};

function PrintFailed(print) {
    print.naturalW = gSet.photoWidth;
    print.naturalH = gSet.photoHeight;
    DrawRect(print.picture, 0, 0, gSet.photoWidth, gSet.photoHeight, gSet.ink, 12);
    var label = MakeLabel(print.picture, "missing", 1, "Georgia", 14, gSet.ink, false, false);
    SetLabelText(label, "This photo could not be loaded.");
    label._x = (gSet.photoWidth - label._width) / 2;
    label._y = (gSet.photoHeight - label._height) / 2;
    print.loaded = true;
    DressPrint(print);
}

// Sizes the photo to the table, then draws the paper, its title and its shadow around it.
function DressPrint(print) {
    var slide = gSlides[print.index];
    var border = gSet.border;
    var title = gSet.titles ? slide.title : "";
    var titleSize = Math.max(12, Math.round(Math.min(22, border * 0.9 + 6)));
    var titleRoom = title.length > 0 ? Math.max(border, 10) + titleSize + 8 : 0;
    // Room on the table, less what the paper needs to lie askew.
    var askew = 1 - Math.sin(gSet.tilt * Math.PI / 180) * 1.2;
    var roomW = (gSet.stageW - 2 * kTableMargin) * askew - 2 * border;
    var roomH = (gSet.stageH - 2 * kTableMargin) * askew - 2 * border - titleRoom;
    var scale = Math.min(roomW / print.naturalW, roomH / print.naturalH);
    scale = Math.max(0.05, scale);
    var pw = Math.round(print.naturalW * scale);
    var ph = Math.round(print.naturalH * scale);
    var paperW = pw + 2 * border;
    var paperH = ph + 2 * border + titleRoom;
    var left = -paperW / 2, top = -paperH / 2;

    print.picture._xscale = print.picture._yscale = scale * 100;
    print.photo._x = left + border;
    print.photo._y = top + border;

    print.shadow.clear();
    for (var i = 1; i <= 5; ++i)
        DrawRoundRect(print.shadow, left - i + 3, top - i + 6, paperW + 2 * i, paperH + 2 * i, i + 2, 0x000000, 7);
    print.paper.clear();
    DrawRect(print.paper, left, top, paperW, paperH, gSet.paperColor, 100);
    // A little light across the paper, and a hairline where the photo meets it.
    var light = { matrixType: "box", x: left, y: top, w: paperW, h: paperH, r: Math.PI / 4 };
    print.paper.beginGradientFill("linear", [0xFFFFFF, 0xFFFFFF, 0x000000], [14, 0, 8], [0, 130, 255], light);
    print.paper.moveTo(left, top);
    print.paper.lineTo(left + paperW, top);
    print.paper.lineTo(left + paperW, top + paperH);
    print.paper.lineTo(left, top + paperH);
    print.paper.lineTo(left, top);
    print.paper.endFill();
    if (border > 0)
        DrawRect(print.paper, left + border - 1, top + border - 1, pw + 2, ph + 2, gSet.ink, 18);

    print.titleText = title;
    print.titleSize = titleSize;
    print.titleWidth = pw;
    print.titleOffset = top + border + ph + titleRoom / 2 + 1;
    print.paperW = paperW;
    print.paperH = paperH;
}

function ShowTitle(print) {
    HideTitle();
    if (print.titleText == undefined || print.titleText.length == 0)
        return;
    var field = MakeLabel(gTitle, "text", 1, "Georgia", print.titleSize, gSet.ink, false, false);
    var style = field.getNewTextFormat();
    style.italic = true;
    field.setNewTextFormat(style);
    SetLabelText(field, print.titleText);
    if (field._width > print.titleWidth) {
        field.autoSize = "none";
        field._width = print.titleWidth;
    }
    var angle = print._rotation * Math.PI / 180;
    gTitle._x = Math.round(print._x - Math.sin(angle) * print.titleOffset - field._width / 2);
    gTitle._y = Math.round(print._y + Math.cos(angle) * print.titleOffset - field._height / 2);
    gTitle._alpha = 0;
    gTitle._visible = true;
}

function HideTitle() {
    gTitle.text.removeTextField();
    gTitle._visible = false;
}

// Where a print rests on the table.
function RestPrint(print) {
    print._x = gSet.stageW / 2;
    print._y = gSet.stageH / 2;
    print._rotation = print.angle;
    print._xscale = print._yscale = 100;
    print._alpha = 100;
}

// ---- the show ------------------------------------------------------------------------------

function NextIndex(index) {
    return index + 1 < gSlides.length ? index + 1 : (gSet.loop ? 0 : -1);
}

function SlideSeconds(slide) {
    return slide.seconds > 0 ? slide.seconds : gSet.showTime;
}

function Request(index) {
    if (gPending != undefined && gPending.index != index) {
        gPhotoLoader.unloadClip(gPending.picture);
        gPending.removeMovieClip();
        gPending = undefined;
    }
    if (gPending == undefined)
        gPending = CreatePrint(index);
    gPhase = "waiting";
}

function BeginPrint() {
    SettleArrival();
    var print = gPending;
    gPending = undefined;
    gCurrent = print.index;
    gPrints.push(print);
    while (gPrints.length > kMaxPrints) {
        var old = gPrints.shift();
        gPhotoLoader.unloadClip(old.picture);
        old.removeMovieClip();
    }
    var effect = ResolveTransition(gSlides[gCurrent].transition, gSet.randomSet);
    if (gSet.transitionTime <= 0)
        effect = kNoTransition;
    print.effect = effect;
    print.landed = false;
    // Where it comes from: off the table, from alternating sides.
    var side = gArrival++ % 4;
    print.fromX = gSet.stageW / 2 + [-1.1, 1.1, 0.6, -0.6][side] * gSet.stageW;
    print.fromY = gSet.stageH / 2 + [0.25, -0.2, 1.1, 1.1][side] * gSet.stageH;
    print.fromAngle = print.angle + [-14, 12, 8, -10][side];
    RestPrint(print);
    print._visible = true;
    HideTitle();
    StepArrival(print, 0);
    gElapsed = 0;
    gPhase = "arriving";
    Report("transition: " + (gCurrent + 1) + " effect " + effect);
    UpdateCounter();
    var after = NextIndex(gCurrent);
    if (after >= 0 && after != gCurrent && gSlides.length > 1)
        gPending = CreatePrint(after);
}

// Prints slide in; "No Transition" lays them down at once and the plain fades fade them in.
function StepArrival(print, p) {
    var e = Ease(p);
    if (print.effect == kNoTransition) {
        RestPrint(print);
        return;
    }
    if (print.effect == 29 || (print.effect >= 53 && print.effect <= 54)) {
        RestPrint(print);
        print._alpha = e * 100;
        return;
    }
    print._x = print.fromX + (gSet.stageW / 2 - print.fromX) * e;
    print._y = print.fromY + (gSet.stageH / 2 - print.fromY) * e;
    print._rotation = print.fromAngle + (print.angle - print.fromAngle) * e;
    // Lifted a little while it moves, laid flat as it lands.
    print._xscale = print._yscale = 100 + 6 * Math.sin(e * Math.PI);
}

// A print still on its way when the next one is asked for lands at once.
function SettleArrival() {
    var top = gPrints[gPrints.length - 1];
    if (top != undefined && !top.landed) {
        RestPrint(top);
        top.landed = true;
    }
}

function Advance() {
    var after = NextIndex(gCurrent);
    if (after < 0) {
        gPhase = "ended";
        Report("ended");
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
    if (gSlides.length == 0 || gPhase == "loading")
        return;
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

function Tick() {
    var now = getTimer();
    var dt = Clamp(now - gLastTick, 0, 250);
    gLastTick = now;
    TickLoading(gLoading, gPhase == "waiting" && gPrints.length == 0, dt, gSet.stageW / 2, gSet.stageH / 2,
                gSet.tableLight ? 0x2B2622 : 0xF0EBE0);
    // Paused, the show does not move on by itself; a photo asked for with the keys still comes.
    if (gPhase == "waiting") {
        if (gPending != undefined && gPending.loaded)
            BeginPrint();
    } else if (gPhase == "arriving") {
        gElapsed += dt;
        var print = gPrints[gPrints.length - 1];
        var p = gSet.transitionTime > 0 ? gElapsed / (gSet.transitionTime * 1000) : 1;
        StepArrival(print, Clamp(p, 0, 1));
        if (p >= 1 || print.effect == kNoTransition) {
            RestPrint(print);
            print.landed = true;
            gElapsed = 0;
            gPhase = "holding";
            ShowTitle(print);
            Report("shown: " + (gCurrent + 1));
        }
    } else if (gPhase == "holding" && !gPaused) {
        gElapsed += dt;
        if (gTitle._visible && gTitle._alpha < 100)
            gTitle._alpha = Math.min(100, gTitle._alpha + dt / 4);
        if (gElapsed >= SlideSeconds(gSlides[gCurrent]) * 1000)
            Advance();
    }
}

// ---- counter, keys and music ---------------------------------------------------------------

function BuildCounter() {
    gCounter.field = MakeLabel(gCounter, "text", 1, "Georgia", 12, gSet.tableLight ? 0x2B2622 : 0xF0EBE0, false, false);
    gCounter._alpha = 70;
    UpdateCounter();
}

function UpdateCounter() {
    if (gCounter.field == undefined)
        return;
    SetLabelText(gCounter.field, (gCurrent + 1) + " / " + gSlides.length + (gPaused ? "   \u2016" : ""));
    PlaceCounter();
}

function PlaceCounter() {
    if (gCounter.field == undefined)
        return;
    gCounter._x = Math.round(gSet.stageW - gCounter.field._width - 10);
    gCounter._y = Math.round(gSet.stageH - gCounter.field._height - 6);
}

function StartMusic() {
    if (gSet.music.length == 0)
        return;
    var holder = gMovie.createEmptyMovieClip("soundtrack", 5);
    var music = new Sound(holder);
    music.onLoad = function (success) {
        Report("music loaded: " + success);
    };
    music.onSoundComplete = function () {
        if (gSet.loop)
            this.start(0, 1);
    };
    Report("music: " + gSet.music);
    music.loadSound(gSet.music, true);
}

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
           " photo " + gSet.photoWidth + "x" + gSet.photoHeight + " border " + gSet.border + " tilt " + gSet.tilt +
           " titles " + gSet.titles);
    Report("look: table " + gSet.tableColor.toString(16) + " paper " + gSet.paperColor.toString(16));
    // The parameter file asks for the player's own menu to be left out.
    if (!ParamBool("quenmarkMenu", true))
        Stage.showMenu = false;
    if (gSlides.length == 0) {
        ShowNotice("There are no photos in this album yet.");
        return;
    }
    BuildCounter();
    // A click on the table (not on a print with a link) moves on; the keys page and pause.
    gTable.onRelease = function () {
        Step(1);
    };
    gTable.useHandCursor = false;
    var keys = new Object();
    keys.onKeyDown = function () {
        var code = Key.getCode();
        if (code == Key.LEFT)
            Step(-1);
        else if (code == Key.RIGHT)
            Step(1);
        else if (code == Key.SPACE) {
            gPaused = !gPaused;
            UpdateCounter();
            Report(gPaused ? "paused" : "playing");
        }
    };
    Key.addListener(keys);
    Request(0);
    StartMusic();
}

var gResize = new Object();
gResize.onResize = function () {
    Layout();
};
Stage.addListener(gResize);

ReadSettings();
Layout();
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
