// Functions as values: closures over locals and parameters, arguments, hoisting.
function makeCounter() {
    var count = 0;
    return function () {
        count++;
        return count;
    };
}
var c1 = makeCounter();
var c2 = makeCounter();
c1();
c1();
trace(c1());
trace(c2());
function adder(n) {
    return function (x) { return x + n; };
}
var add5 = adder(5);
trace(add5(10));
trace(adder(1)(2));
var fns = [];
for (var i = 0; i < 3; i++) {
    fns.push(function (k) { return function () { return k * 10; }; }(i));
}
trace(fns[0]() + "," + fns[1]() + "," + fns[2]());
function sum() {
    var total = 0;
    for (var j = 0; j < arguments.length; j++) {
        total += arguments[j];
    }
    return total;
}
trace(sum(1, 2, 3, 4));
trace(sum());
var outer = "timeline";
function shadow() {
    var outer = "local";
    return outer;
}
trace(shadow() + " " + outer);
function setsOuter() {
    outer = "changed";
}
setsOuter();
trace(outer);
function counterObject() {
    var value = 100;
    return {
        inc: function () { value += 1; return value; },
        get: function () { return value; }
    };
}
var co = counterObject();
co.inc();
co.inc();
trace(co.get());
trace(later(2));
function later(v) {
    return v * 2;
}
function outerFn() {
    var a = 1;
    function innerFn() {
        return a + 1;
    }
    a = 10;
    return innerFn();
}
trace(outerFn());
var compose = function (f, g) {
    return function (x) { return f(g(x)); };
};
var inc = function (x) { return x + 1; };
var dbl = function (x) { return x * 2; };
trace(compose(inc, dbl)(5));
trace(compose(dbl, inc)(5));
function noReturn() {
}
trace(noReturn());
var factorial = function f(n) {
    return n <= 1 ? 1 : n * f(n - 1);
};
trace(factorial(5));
