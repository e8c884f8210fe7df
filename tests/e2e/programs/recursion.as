// Recursive functions, mutual recursion and recursion over data.
function fib(n) {
    return n < 2 ? n : fib(n - 1) + fib(n - 2);
}
trace(fib(15));
function fact(n) {
    if (n <= 1) return 1;
    return n * fact(n - 1);
}
trace(fact(12));
function hanoi(n, from, to, via) {
    if (n == 0) return 0;
    return hanoi(n - 1, from, via, to) + 1 + hanoi(n - 1, via, to, from);
}
trace(hanoi(6, "A", "C", "B"));
function gcd(a, b) {
    return b == 0 ? a : gcd(b, a % b);
}
trace(gcd(1071, 462));
function isEven(n) {
    return n == 0 ? true : isOdd(n - 1);
}
function isOdd(n) {
    return n == 0 ? false : isEven(n - 1);
}
trace(isEven(10) + " " + isOdd(7));
function flatten(list) {
    var out = [];
    for (var i = 0; i < list.length; i++) {
        if (list[i] instanceof Array) {
            out = out.concat(flatten(list[i]));
        } else {
            out.push(list[i]);
        }
    }
    return out;
}
trace(flatten([1, [2, [3, [4]], 5]]).join(","));
function power(b, e) {
    if (e == 0) return 1;
    var half = power(b, int(e / 2));
    return e % 2 == 0 ? half * half : half * half * b;
}
trace(power(2, 20));
function depth(o) {
    var d = 0;
    for (var k in o) {
        if (typeof o[k] == "object") d = Math.max(d, depth(o[k]));
    }
    return d + 1;
}
trace(depth({a: {b: {c: 1}}, x: 2}));
function reverse(s) {
    return s.length <= 1 ? s : reverse(s.substr(1)) + s.charAt(0);
}
trace(reverse("recursion"));
