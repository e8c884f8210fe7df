// Expressions and control flow whose output must match an ECMAScript engine's (Node.js) when
// compiled for SWF 7, where names are case-sensitive and undefined prints as "undefined".
var log = [];
function out(v) { log.push(v); }
var o = {a: 1, b: {c: [1, 2, 3]}};
var n = 0;
function side() { n++; return o; }
side().a += 5; out(o.a + "/" + n);
side().b.c[1] *= 10; out(o.b.c.join(",") + "/" + n);
var i = 0;
o.b.c[i++] += 100; out(o.b.c.join(",") + "/" + i);
var k = 2;
var arr = [0, 0, 0, 0];
arr[k--] = k; out(arr.join(",") + "/" + k);
var x = 1;
x += x++ + ++x; out(x);
var s = "";
for (var a = 0; a < 4; a++) {
    switch (a % 3) {
        case 0: s += "z"; if (a > 2) break;
        case 1: s += "o"; continue;
        default: s += "d";
    }
    s += "|";
}
out(s);
var w = 0, count = 0;
while (w < 10) { w += 3; if (w == 6) continue; count++; }
out(count + " " + w);
var cond = (1 > 2) ? "a" : (2 > 1) ? "b" : "c"; out(cond);
var seq = (x = 3, x * 2); out(seq + " " + x);
var m = null;
out((m && m.q) + " " + (m || "def") + " " + (0 || null || "last"));
function rec(d) { if (d == 0) { return "done"; } for (var q in {one: 1}) { return rec(d - 1) + q; } }
out(rec(3));
var fs = [];
for (var j = 0; j < 3; j++) { fs[j] = (function (jj) { return function () { return jj * jj; }; })(j); }
out(fs[2]() + fs[1]());
var cnt = {v: 0};
function inc() { return cnt.v++; }
out(inc() + inc() + inc() + " " + cnt.v);
var str = "abc";
var rev = "";
for (var z = str.length - 1; z >= 0; z--) rev += str.charAt(z);
out(rev);
var big = 0;
do { big++; if (big > 100) break; } while (big % 7 != 0);
out(big);
var obj2 = {};
obj2["k" + 1] = obj2.k2 = 5;
out(obj2.k1 + obj2.k2);
var u = 5; u -= -u; out(u);
var bits = 0xF0 | 0x0F & 0x3C ^ 1; out(bits);
out(-(-(-1)) + " " + !!"" + " " + typeof typeof 1);
out([1, [2, 3]].length + [1, 2].concat(3, [4, 5]).length);
trace(log.join("\n"));
