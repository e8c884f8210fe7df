// Shared by the template movies: the parameter file the album writer puts beside the movie
// and small readers for its texts.
//
// The player of SWF 6 movies treats names without regard to case, so every timeline name here
// carries a prefix that cannot meet a built-in class (Sound, Stage, Color, XML...).

var gMovie = this;
var gParams = new Object();   // "category.attribute" -> text, and "attribute" -> first text seen
var gParamCount = 0;
var gSlides = new Array();
var gAlbumTitle = "";          // the album's own title, from the parameter file's album element
var gFrameRate = 25;

// The album page names the parameter file in the movie's address (xml_path); publishing may
// give it the project's name.
function ParameterFileName() {
    var name = gMovie.xml_path;
    if (name == undefined || String(name).length == 0)
        return "slides.xml";
    return String(name);
}

// Loads the parameter file; done(ok) runs once it is read (ok false when it could not be).
function LoadParameterFile(fileName, done) {
    var document = new XML();
    document.ignoreWhite = true;
    document.onLoad = function (success) {
        if (!success) {
            done(false);
            return;
        }
        CollectParameters(document);
        done(true);
    };
    document.load(fileName);
}

function CollectParameters(node) {
    var children = node.childNodes;
    for (var i = 0; i < children.length; ++i) {
        var child = children[i];
        if (child.nodeType != 1)
            continue;
        if (child.nodeName == "album") {
            CollectSlides(child);
            continue;
        }
        for (var name in child.attributes) {
            var value = String(child.attributes[name]);
            gParams[child.nodeName + "." + name] = value;
            if (gParams[name] == undefined)
                gParams[name] = value;
            ++gParamCount;
        }
        CollectParameters(child);
    }
}

function CollectSlides(album) {
    gAlbumTitle = TextOr(album.attributes.title, "");
    var children = album.childNodes;
    for (var i = 0; i < children.length; ++i) {
        var node = children[i];
        if (node.nodeType != 1 || node.nodeName != "slide")
            continue;
        var a = node.attributes;
        // A description may arrive split over several CDATA sections.
        var text = "";
        for (var j = 0; j < node.childNodes.length; ++j) {
            if (node.childNodes[j].nodeType == 3)
                text += node.childNodes[j].nodeValue;
        }
        var slide = new Object();
        slide.thumbUrl = TextOr(a.jpegURL, "");
        slide.photoUrl = TextOr(a.d_URL, "");
        slide.transition = NumberOr(a.transition, 0);
        slide.panZoom = NumberOr(a.panzoom, 1) != 0;
        slide.target = UrlTargetName(NumberOr(a.URLTarget, 0));
        slide.seconds = NumberOr(a.phototime, 0);
        slide.link = TextOr(a.url, "");
        slide.title = TextOr(a.title, "");
        slide.description = text;
        slide.width = NumberOr(a.width, 0);
        slide.height = NumberOr(a.height, 0);
        gSlides.push(slide);
    }
}

function TextOr(value, fallback) {
    return value == undefined ? fallback : String(value);
}

function NumberOr(value, fallback) {
    if (value == undefined)
        return fallback;
    var number = parseFloat(String(value));
    return isNaN(number) ? fallback : number;
}

// A parameter by "category.attribute", else by its bare attribute name.
function ParamText(key, fallback) {
    var value = gParams[key];
    if (value == undefined) {
        var dot = key.lastIndexOf(".");
        if (dot >= 0)
            value = gParams[key.substr(dot + 1)];
    }
    return value == undefined ? fallback : value;
}

function ParamNumber(key, fallback, low, high) {
    var number = NumberOr(ParamText(key, undefined), fallback);
    if (low != undefined && number < low)
        number = low;
    if (high != undefined && number > high)
        number = high;
    return number;
}

function ParamBool(key, fallback) {
    var text = ParamText(key, "").toLowerCase();
    if (text == "true" || text == "1" || text == "yes")
        return true;
    if (text == "false" || text == "0" || text == "no")
        return false;
    return fallback;
}

// Colours arrive as "0xRRGGBB"; an empty text means "no colour" and gives the fallback.
function ParamColor(key, fallback) {
    return ParseColor(ParamText(key, ""), fallback);
}

function ParseColor(text, fallback) {
    text = String(text);
    if (text.charAt(0) == "#")
        text = text.substr(1);
    if (text.substr(0, 2).toLowerCase() == "0x")
        text = text.substr(2);
    if (text.length == 0 || text.length > 8)
        return fallback;
    var value = parseInt(text, 16);
    if (isNaN(value))
        return fallback;
    return value & 0xFFFFFF;
}

// Sets a label's text from HTML (the tags a player's text field knows: b, i, u, font, br, p,
// a...): what the tags leave unsaid keeps the label's own font, size and colour.
function SetLabelHtml(field, html) {
    field.html = true;
    field.htmlText = html;
}

// The stage size the movie lays itself out in: the player's (the movie's own size when the
// player gives none), never below the given minimum.
function StageWidth(fallback, minimum) {
    var w = Stage.width;
    if (!(w > 0))
        w = fallback;
    return Math.max(w, minimum);
}

function StageHeight(fallback, minimum) {
    var h = Stage.height;
    if (!(h > 0))
        h = fallback;
    return Math.max(h, minimum);
}

// A quiet "Loading" line while the first photo is on its way; shown only when that takes a
// moment, so a quick start does not flicker.
var gLoadingWait = 0;

function TickLoading(layer, waiting, dt, x, y, rgb) {
    if (!waiting) {
        gLoadingWait = 0;
        layer.loadingText.removeTextField();
        return;
    }
    gLoadingWait += dt;
    if (gLoadingWait < 700 || layer.loadingText != undefined)
        return;
    var field = MakeLabel(layer, "loadingText", 1, "Verdana", 12, rgb, false, false);
    SetLabelText(field, "Loading photos\u2026");
    field._x = Math.round(x - field._width / 2);
    field._y = Math.round(y - field._height / 2);
    field._alpha = 70;
}

function Report(text) {
    trace(text);
}
