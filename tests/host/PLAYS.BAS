10 REM SOUND 440, 0 is no sound and no wait; SOUND 440, 1000 a tone of 19 timer ticks less the part of the first
20 SOUND 440, 0: DELAY 110: SOUND 440, 1000: DELAY 200
