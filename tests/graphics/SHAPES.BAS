10 REM Lines, boxes, a circle and a fill in each adapter's modes (each becomes the nearest mode it has)
20 MODE 5
30 COLOR 3
40 PLOT 0,0 TO 1023,767
50 BOX 100,100 TO 400,300
60 COLOR 2
70 BOX FILL 500,100 TO 700,300
80 COLOR 1
90 CIRCLE 512,500,150
100 FILL 512,500
110 PLOT 1000,10
REM adapters cga ega vga
REM modes cga 7
REM modes ega 7 16 17 19
REM modes vga 16 19 22 23 25
REM expect-pixel cga 0 0 3
REM expect-pixel cga 319 199 3
REM expect-pixel vga 160 125 1
REM expect-pixel ega 160 125 1
