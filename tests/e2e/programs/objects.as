// Objects, constructors and prototypes, member access, with.
function Animal(name) {
    this.name = name;
}
Animal.prototype.speak = function () {
    return this.name + " makes a sound";
};
function Dog(name) {
    Animal.call(this, name);
}
Dog.prototype = new Animal();
Dog.prototype.speak = function () {
    return this.name + " barks";
};
var a = new Animal("Cat");
var d = new Dog("Rex");
trace(a.speak());
trace(d.speak());
trace(d instanceof Dog);
trace(d instanceof Animal);
trace(a instanceof Dog);
trace(d.hasOwnProperty("name"));
trace(d.hasOwnProperty("speak"));
Animal.prototype.legs = 4;
trace(d.legs);
trace(typeof Animal);
var o = new Object();
o.x = 1;
o["y"] = 2;
var key = "z";
o[key] = o.x + o.y;
trace(o.z);
trace(o.missing);
o.nested = {inner: {value: 42}};
trace(o.nested.inner.value);
o.nested.inner.value += 8;
trace(o.nested["inner"].value);
o.count = 0;
o.count++;
++o.count;
trace(o.count);
var list = [10];
list[0]++;
trace(list[0]);
var p = {v: 5};
var old = p.v++;
trace(old + " " + p.v);
trace(--p.v);
function getObject() {
    trace("getObject called");
    return p;
}
getObject().v += 10;
trace(p.v);
var calls = 0;
function nextKey() {
    calls++;
    return "w";
}
p[nextKey()] = 1;
p[nextKey()] += 5;
trace(p.w + " " + calls);
var proto = {greet: function () { return "hi " + this.who; }};
var child = {who: "there"};
child.__proto__ = proto;
trace(child.greet());
trace(delete child.who);
trace(child.who);
with (o) {
    trace(x + y);
}
var counter = {n: 0, add: function (k) { this.n += k; return this; }};
counter.add(2).add(3);
trace(counter.n);
var Point = function (x, y) {
    this.x = x;
    this.y = y;
};
Point.prototype.toString = function () {
    return "(" + this.x + ", " + this.y + ")";
};
var pt = new Point(3, 4);
trace(pt);
trace("at " + pt);
var keys = 0;
for (var name in {"quoted key": 1, 7: 2}) keys++;
trace(keys);
var lit = {"quoted key": "q", 7: "seven"};
trace(lit["quoted key"] + " " + lit[7]);
var assigned = (o.late = "set");
trace(assigned + " " + o.late);
