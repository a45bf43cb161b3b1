10 REM Edge cases of drawing in device coordinates (COORDINATE WINDOW in the 640 x 480 mode)
20 MODE 22: COORDINATE WINDOW
30 COLOR 1: PLOT 639,479: PLOT 640,480: PLOT -1,0
40 COLOR 2: PLOT 10,10 TO 13,13: PLOT 20,20 TO 30,22: PLOT 50,42 TO 40,40
50 COLOR 3: BOX FILL 100,100 TO 100,100: BOX 150,150 TO 120,120
60 COLOR 4: PLOT 630,5 TO 650,25: CIRCLE 0,240,50
70 COLOR 3: CIRCLE 320,240,40: FILL 320,240
80 COLOR 4: BOX 400,300 TO 460,400: PLOT 430,300 TO 430,380
90 COLOR 5: FILL 410,320
100 COLOR 6: PLOT 500,300: FILL 500,300
110 COLOR 7: CIRCLE 100,400,30 TO 0,64: CIRCLE 200,400,30: CIRCLE 300,400,30 PLOT 0,64
120 RATIO 0,-64: CIRCLE 500,420,40: RATIO 0,0: CIRCLE 600,420,0
130 COLOR 2: IF POINT(-1,0) = -1 THEN PLOT 2,470
140 IF POINT(639,479) = 1 THEN PLOT 4,470
150 FILL 700,10: FILL -5,-5
160 COLOR 6: PLOT USING 200,20,"10R10D10L10U": PLOT USING 230,20,"-10R+10D": PLOT USING 260,20,"R10D10"
170 COLOR 5: BOX FILL 300,15 TO 320,35: PLOT USING 302,25,"=10r10R",1
180 COLOR 2: IF USR8(64) = 255 AND USR9(64) = 0 AND USR8(192) = -255 THEN PLOT 6,470
REM adapters vga
REM the corner, and nothing drawn outside
REM expect-pixel vga 639 479 1
REM expect-pixel vga 0 0 0
REM a diagonal sets exactly its four pixels; an x-major line is runs of 3, 5 and 3
REM expect-pixel vga 10 10 2
REM expect-pixel vga 13 13 2
REM expect-pixel vga 11 10 0
REM expect-pixel vga 22 20 2
REM expect-pixel vga 23 20 0
REM expect-pixel vga 23 21 2
REM expect-pixel vga 27 21 2
REM expect-pixel vga 28 21 0
REM expect-pixel vga 28 22 2
REM drawn right to left, the same runs
REM expect-pixel vga 42 40 2
REM expect-pixel vga 43 40 0
REM expect-pixel vga 43 41 2
REM expect-pixel vga 48 42 2
REM a filled box with equal corners is one pixel; a box with reversed corners
REM expect-pixel vga 100 100 3
REM expect-pixel vga 101 100 0
REM expect-pixel vga 120 135 3
REM expect-pixel vga 150 120 3
REM clipped at the right edge; a circle half off the left edge
REM expect-pixel vga 639 14 4
REM expect-pixel vga 0 289 4
REM expect-pixel vga 0 190 4
REM a closed circle filled inside only
REM expect-pixel vga 320 240 3
REM expect-pixel vga 290 240 3
REM expect-pixel vga 320 300 0
REM the U filled from its left arm: the right arm stays empty above the join
REM expect-pixel vga 410 320 5
REM expect-pixel vga 445 320 0
REM expect-pixel vga 445 390 5
REM a fill on a point of the foreground colour changes nothing
REM expect-pixel vga 500 300 6
REM expect-pixel vga 501 300 0
REM a quarter pie (centre, the radius to the right, the one up), then a full circle, then an arc alone
REM expect-pixel vga 100 400 7
REM expect-pixel vga 115 400 7
REM expect-pixel vga 100 385 7
REM expect-pixel vga 70 400 0
REM expect-pixel vga 170 400 7
REM expect-pixel vga 300 400 0
REM expect-pixel vga 329 400 7
REM expect-pixel vga 300 370 7
REM an ellipse half as tall, and a circle of radius 0
REM expect-pixel vga 500 400 7
REM expect-pixel vga 500 380 0
REM expect-pixel vga 600 420 7
REM expect-pixel vga 601 420 0
REM POINT outside is -1, inside the colour
REM expect-pixel vga 2 470 2
REM expect-pixel vga 4 470 2
REM the table sine and cosine of USR 8 and 9
REM expect-pixel vga 6 470 2
REM PLOT USING: a square, a move then a line, a count before its letter, a line in the background colour
REM (the small r is no command, and the count 10 runs on into 1010 for the R)
REM expect-pixel vga 205 20 6
REM expect-pixel vga 210 25 6
REM expect-pixel vga 205 30 6
REM expect-pixel vga 200 25 6
REM expect-pixel vga 205 25 0
REM expect-pixel vga 235 20 0
REM expect-pixel vga 240 25 6
REM expect-pixel vga 261 20 6
REM expect-pixel vga 261 30 6
REM expect-pixel vga 262 20 0
REM expect-pixel vga 305 25 0
REM expect-pixel vga 305 24 5
REM expect-pixel vga 320 25 0
