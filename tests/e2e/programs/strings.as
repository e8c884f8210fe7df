// String methods, escapes, UTF-8 text and raw line ends inside string literals.
var s = "Hello, World";
trace(s.length);
trace(s.toUpperCase());
trace(s.toLowerCase());
trace(s.charAt(4));
trace(s.charCodeAt(0));
trace(s.indexOf("o"));
trace(s.lastIndexOf("o"));
trace(s.indexOf("z"));
trace(s.substr(7, 5));
trace(s.substring(7));
trace(s.slice(-5));
trace(s.split(", ").join("|"));
trace(String.fromCharCode(65, 66, 67));
trace("tab\tend");
trace("quote \" and \\ and \'");
trace('single "double" inside');
trace("\x41\u0042");
trace("caf\u00e9".length);
trace("café" == "caf\u00E9");
trace("日本".charAt(1));
trace("line1\nline2");
var raw = "a
b";
trace(raw.length);
trace(raw.charCodeAt(1));
trace("x" + 1 + 2);
trace(newline == "\n");
var n = 255;
trace(n.toString(16));
trace("abc" < "b");
trace(chr(65) + ord("a"));
trace(length("four"));
trace(substring("abcdef", 2, 3));
trace("a,b,,c".split(",").length);
var built = "";
for (var i = 0; i < 3; i++) {
    built += String.fromCharCode(97 + i);
}
trace(built);
trace("\u263A".charCodeAt(0));
