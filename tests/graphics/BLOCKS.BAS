10 REM GET and PUT with the five rules, shifted within the bytes, into both kinds of array
20 MODE 22: COORDINATE WINDOW
30 DIM A%(400), B%(400), C!(400)
40 COLOR 1: BOX FILL 3,3 TO 12,12: COLOR 2: PLOT 3,3 TO 12,12: COLOR 3: PLOT 5,10
50 GET (3,3)-(12,12), A%(0)
60 PUT (3,3), A%(0): PUT (3,3), A%(0), XOR
70 PUT (21,30), A%(0), PSET
80 PUT (40,30), A%(0), PRESET
90 PUT (60,30), A%(0), AND
100 PUT (80,30), A%(0), OR
110 COLOR 4: BOX FILL 100,28 TO 115,45: PUT (101,30), A%(0), XOR
120 GET (-5,-5)-(-1,-1), B%(0): IF B%(0) = 0 AND B%(1) = 0 THEN PLOT 150,5
130 GET (12,12)-(3,3), B%(0): IF B%(1) = 0 THEN PLOT 152,5
140 GET (3,3)-(12,12), C!(0): PUT (130,30), C!(0)
150 PUT (635,100), A%(0)
REM adapters vga
REM modes vga 5 7 16 19 23 25
REM modes ega 16
REM modes cga 5 7
REM XOR twice at the same place leaves the picture
REM expect-pixel vga 3 3 2
REM expect-pixel vga 4 3 1
REM expect-pixel vga 5 10 3
REM expect-pixel vga 12 12 2
REM PSET two pixels further right within the byte
REM expect-pixel vga 20 30 0
REM expect-pixel vga 21 30 2
REM expect-pixel vga 22 30 1
REM expect-pixel vga 23 37 3
REM expect-pixel vga 30 39 2
REM expect-pixel vga 31 30 0
REM PRESET: the complement in all four planes, nothing outside the image
REM expect-pixel vga 39 30 0
REM expect-pixel vga 40 30 13
REM expect-pixel vga 41 30 14
REM expect-pixel vga 42 37 12
REM expect-pixel vga 50 30 0
REM AND on a blank screen draws nothing, OR draws the image
REM expect-pixel vga 60 30 0
REM expect-pixel vga 61 30 0
REM expect-pixel vga 80 30 2
REM expect-pixel vga 81 30 1
REM XOR over a filled box
REM expect-pixel vga 100 30 4
REM expect-pixel vga 101 30 6
REM expect-pixel vga 102 30 5
REM expect-pixel vga 103 37 7
REM GET with corners off the screen or in the wrong order stores nothing
REM expect-pixel vga 150 5 4
REM expect-pixel vga 152 5 4
REM an array in the array area
REM expect-pixel vga 130 30 2
REM expect-pixel vga 131 30 1
REM a block reaching past the right edge is not drawn
REM expect-pixel vga 635 100 0
