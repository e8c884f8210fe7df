// Parsing XML from a string and walking and building XML trees.
var doc = new XML("<album title=\"Summer\"><photo id=\"1\">Beach</photo><photo id=\"2\">Sunset &amp; sea</photo></album>");
var root = doc.firstChild;
trace(root.nodeName);
trace(root.attributes.title);
trace(root.childNodes.length);
var p = root.firstChild;
trace(p.attributes.id + ":" + p.firstChild.nodeValue);
var second = p.nextSibling;
trace(second.firstChild.nodeValue);
trace(second.nodeType + " " + second.firstChild.nodeType);
var ids = [];
for (var n = root.firstChild; n != null; n = n.nextSibling) {
    ids.push(n.attributes.id);
}
trace(ids.join(","));
trace(root.lastChild.attributes.id);
var built = new XML();
var item = built.createElement("item");
item.attributes.k = "v";
item.appendChild(built.createTextNode("text"));
built.appendChild(item);
trace(built.toString());
var spaced = new XML();
spaced.ignoreWhite = true;
spaced.parseXML("<a>\n  <b>1</b>\n  <b>2</b>\n</a>");
trace(spaced.firstChild.childNodes.length);
var sum = 0;
var bs = spaced.firstChild.childNodes;
for (var i = 0; i < bs.length; i++) {
    sum += Number(bs[i].firstChild.nodeValue);
}
trace(sum);
