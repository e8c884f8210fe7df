// Loops, break and continue, switch, and for-in (also left early).
var out = "";
for (var i = 0; i < 5; i++) {
    if (i == 3) continue;
    out += i;
}
trace(out);
var n = 0;
while (true) {
    n++;
    if (n >= 4) break;
}
trace(n);
var k = 10;
do {
    k -= 3;
} while (k > 0);
trace(k);
var once = 0;
do once++; while (false);
trace(once);
var s = "";
for (var a = 0; a < 3; a++)
    for (var b = 0; b < 3; b++) {
        if (b > a) break;
        s += "[" + a + b + "]";
    }
trace(s);
function classify(v) {
    switch (v) {
        case 1:
            return "one";
        case "1":
            return "string one";
        case 2:
        case 3:
            return "two or three";
        default:
            return "other";
    }
}
trace(classify(1) + ";" + classify("1") + ";" + classify(3) + ";" + classify(9));
var fall = "";
switch (2) {
    case 1: fall += "a";
    case 2: fall += "b";
    case 3: fall += "c"; break;
    case 4: fall += "d";
}
trace(fall);
var noMatch = "none";
switch (5) {
    case 1: noMatch = "one";
}
trace(noMatch);
var sw = "";
for (var t = 0; t < 4; t++) {
    switch (t) {
        case 1: continue;
        case 2: sw += "two"; break;
        default: sw += t;
    }
    sw += ".";
}
trace(sw);
var obj = {x: 1, y: 2, z: 3};
var total = 0;
var count = 0;
for (var key in obj) {
    total += obj[key];
    count++;
}
trace(count + " " + total);
var found = null;
for (var p in obj) {
    if (obj[p] == 2) {
        found = p;
        break;
    }
}
trace(found);
function findKey(o, v) {
    for (var q in o) {
        if (o[q] == v) return q;
    }
    return "none";
}
trace("<" + findKey(obj, 3) + findKey(obj, 1) + findKey(obj, 7) + ">");
var breaks = 0;
for (var r in obj) {
    for (var u in obj) {
        if (u == "y") {
            breaks++;
            break;
        }
    }
}
trace(breaks);
var steps = 0;
for (var m = 10; m > 0; m -= 3) steps++;
trace(steps);
var arr = [3, 1, 2];
var idx = 0;
var sum = 0;
while (idx < arr.length) sum += arr[idx++];
trace(sum);
var forever = 0;
for (;;) {
    if (++forever == 5) break;
}
trace(forever);
trace("after loops");
