// Array literals and the Array methods.
var a = [5, 3, 8, 1];
trace(a.length);
a.push(7);
trace(a.join(","));
trace(a.pop());
a.sort(function (x, y) { return x - y; });
trace(a.join(","));
a.reverse();
trace(a.toString());
trace(a.slice(1, 3).join(","));
var removed = a.splice(1, 2, "x", "y", "z");
trace(removed.join(",") + " | " + a.join(","));
trace(a.concat([9, 10]).length);
trace(a.shift() + " " + a.length);
a.unshift(0);
trace(a[0] + " " + a.length);
var empty = [];
trace(empty.length);
trace("[" + empty.join(",") + "]");
var holes = [1, , 3];
trace(holes.length);
trace(holes[1]);
// Before SWF 7 undefined becomes the empty string when joined to text.
trace("[" + holes[1] + "]");
var grid = [[1, 2], [3, 4]];
trace(grid[1][0] + grid[0][1]);
var sized = new Array(3);
trace(sized.length);
var fromArgs = new Array(1, 2, 3);
trace(fromArgs.join("-"));
sized[5] = "end";
trace(sized.length);
var words = ["pear", "Apple", "fig"];
words.sort();
trace(words.join(","));
var nums = [10, 9, 1];
nums.sort();
trace(nums.join(","));
var total = 0;
for (var i = 0; i < grid.length; i++) {
    for (var j = 0; j < grid[i].length; j++) {
        total += grid[i][j];
    }
}
trace(total);
var mixed = [1, "two", {three: 3}, [4]];
trace(typeof mixed[2] + " " + mixed[2].three + " " + mixed[3][0]);
var squares = [];
for (var k = 1; k <= 5; k++) squares[squares.length] = k * k;
trace(squares);
trace(squares.length);
squares.length = 2;
trace(squares);
var nested = [[], [[]]];
trace(nested.length + " " + nested[1].length + " " + nested[1][0].length);
