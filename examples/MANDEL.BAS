REM The Mandelbrot set in a 320 x 200 graphics mode: black inside, three colours outside
MODE 5
FOR PY% = 0 TO 199
  CI# = PY% / 100# - 1
  FOR PX% = 0 TO 319
    CR# = PX% / 106.67# - 2.1: ZR# = 0: ZI# = 0: N% = 0
    WHILE N% < 12 AND ZR# * ZR# + ZI# * ZI# < 4
      T# = ZR# * ZR# - ZI# * ZI# + CR#: ZI# = 2 * ZR# * ZI# + CI#: ZR# = T#: N% = N% + 1
    WEND
    LONG IF N% = 12
      COLOR 0
    XELSE
      COLOR N% MOD 3 + 1
    END IF
    REM the logical coordinates run to 1024 x 768 whatever the mode's pixels: a pixel is 3.2 x 3.84 of them
    PLOT (PX% * 16 + 4) / 5, (PY% * 96 + 24) / 25
  NEXT
NEXT
REM (for the tests: compared with DOSBox by video memory on these adapters)
REM adapters cga vga
REM expect-pixel cga 0 0 2
REM expect-pixel cga 220 100 0
