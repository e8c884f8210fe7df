// Objects, prototypes and closures whose output must match an ECMAScript engine's (Node.js)
// when compiled for SWF 7.
var log = [];
function out(v) { log.push(v); }
function Shape(n) { this.n = n; this.id = Shape.count++; }
Shape.count = 0;
Shape.prototype.describe = function () { return this.n + "#" + this.id; };
function Sq(side) { Shape.call(this, "sq"); this.side = side; }
Sq.prototype = new Shape("proto");
Sq.prototype.area = function () { return this.side * this.side; };
var q = new Sq(3);
out(q.describe() + " " + q.area() + " " + Shape.count);
out((q instanceof Sq) + " " + (q instanceof Shape) + " " + ({} instanceof Shape));
var counter = (function () { var c = 10; return { up: function () { return ++c; }, down: function () { return c--; } }; })();
out(counter.up() + counter.up() + counter.down() + counter.down());
function variadic(a, b) { return arguments.length + ":" + a + ":" + b; }
out(variadic(1) + " " + variadic(1, 2, 3));
var holder = {list: []};
function push(v) { holder.list[holder.list.length] = v; return holder.list.length; }
out(push("a") + push("b") + " " + holder.list);
var del = {x: 1, y: 2};
var removed = delete del.x;
out(removed + " " + del.x + " " + del.y);
var acc = 0;
var nums = [5, 10, 15];
for (var idx in nums) acc += nums[idx];
out(acc);
var deep = {l1: {l2: {l3: {v: 1}}}};
deep.l1.l2.l3.v++;
deep.l1["l2"].l3["v"] *= 7;
out(deep.l1.l2.l3.v);
function Counter() { this.value = 0; }
Counter.prototype.add = function (n) { this.value += n; return this; };
out(new Counter().add(2).add(5).value);
var fnExpr = function (n) { return n < 2 ? 1 : n * arguments.callee(n - 1); };
out(fnExpr(6));
var arr = [];
for (var i = 0; i < 5; i++) { if (i % 2) continue; arr.push(i); }
out(arr);
var matrix = [];
for (var r2 = 0; r2 < 3; r2++) { matrix[r2] = []; for (var c2 = 0; c2 < 3; c2++) matrix[r2][c2] = r2 * c2; }
out(matrix[2][2] + matrix[1][2]);
var str = "";
var obj = {a: 1};
with (obj) { a = 5; str += a; }
out(str + obj.a);
var m = 0;
function noop() {}
out(typeof noop() + " " + typeof m + " " + typeof out);
var nested = function () { return function () { return function () { return "deep"; }; }; };
out(nested()()());
var ternaryChain = 0;
for (var tc = 0; tc < 6; tc++) ternaryChain += tc < 2 ? 1 : tc < 4 ? 10 : 100;
out(ternaryChain);
trace(log.join("\n"));
