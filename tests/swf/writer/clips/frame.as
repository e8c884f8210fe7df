// A frame clip as the basic themes have them: a border drawn with the drawing API that tells
// the movie it has run.
var border = this.createEmptyMovieClip("border", 1);
border.lineStyle(8, 0x00FF00, 100);
border.moveTo(4, 4);
border.lineTo(316, 4);
border.lineTo(316, 236);
border.lineTo(4, 236);
border.lineTo(4, 4);
_root.frameClipSeen = true;
