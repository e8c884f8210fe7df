// Operators and coercions whose output must match an ECMAScript engine's (Node.js) when
// compiled for SWF 7. Left out: where the player's conversions differ from ECMAScript (NaN
// equal to itself, "", null and padded numbers converting to NaN).
var log = [];
function out(v) { log.push(v); }
out([7 % -3, -7 % -3, 5.5 % 2, 2 * 3 + 4 / 2 - 1]);
out(["10" < "9", "10" < 9, "a" > "B", null == 0, undefined == null]);
out(["5" == 5, "5" === 5, true == 1, false == "0"]);
out([1 << 31, (1 << 31) >>> 0, -1 >>> 0, ~~3.9, ~-1, 6 & -3, -6 | 1, 5 ^ -1]);
out([0xFFFFFFFF | 0, 2147483647 + 1, -2147483648 - 1]);
out([typeof (1 + "1"), typeof (1 - "1"), typeof !1, typeof void 0]);
var a = 10;
a <<= 2; a >>= 1; a >>>= 1; a |= 1; a &= 7; a ^= 2; a %= 4; a += "x";
out(a);
var s = "Tab\tQuote\"Back\\Slash\u00e9\x41";
out(s.length + " " + s.charCodeAt(3) + " " + s.indexOf("\\"));
out("ab".concat("cd", 1, true));
var e = [];
for (var i = 0; i < 3; i++) e[e.length] = i > 0 && i < 2 || i == 2 ? "t" : "f";
out(e);
var x = 0;
var y = x++ + x++ * ++x;
out(x + " " + y);
var t = 5;
t = t-- - --t;
out(t);
out([1 / 4, 3 * 0.5, 100 / 8, -0.5 * 4]);
out(!0 + !1 + !!"a");
out(Number(true) + Number("12"));
out(parseInt("  -42abc") + parseFloat(".5e1x"));
out(isNaN(undefined) + " " + isNaN("x"));
trace(log.join("\n"));
