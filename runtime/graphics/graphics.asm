; The graphics of the run-time: device-independent coordinates and the graphics cursor,
; points for every mode class, runs, lines, boxes, circles, fill and the palette.
; Logical coordinates (1024 x 768 until COORDINATE changes the divisors in
; screen/logical_position.asm) are scaled to device points at each statement's entry;
; everything below that works in device points.

%include "graphics/points.asm"
%include "graphics/lines.asm"
%include "graphics/circles.asm"
%include "graphics/fill.asm"
%include "graphics/palette.asm"
%include "graphics/blocks.asm"
