#!/usr/bin/env python3
"""torvik's window for real, under Xvfb: the window's own pixels (read with xwd) must be
the picture --screenshot writes, scaled as the window scales it (4:3 and square pixels,
as first opened, resized and in full screen);
keys sent with xdotool must reach the PC as their make and break codes, and the BIOS
must make the key words of them, as WKEYS.COM records both; the
screenshot key writes SCREEN000.PNG; closing the window (or destroying it from outside)
ends the run as three Ctrl-\\ do;
without a display --window says so in one line with exit status 2. Skips (exit 77) only
where Xvfb, evilwm (a window manager, for full screen), xdotool or xwd is missing."""

import argparse
import ctypes
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIPPED = 77
TITLE = "^Torvik-PC"
DISPLAY_SIZE = (1280, 1024)


def read_png(path):
    """(width, height, rows of 0xRRGGBB) of an 8-bit RGB PNG without interlacing."""
    with open(path, "rb") as file:
        data = file.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    position, idat, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour == 2 and interlace == 0, header
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 3] if i >= 3 else 0
            up = previous[i]
            corner = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - corner
                a, b, c = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                nearest = left if a <= b and a <= c else up if b <= c else corner
                line[i] = (line[i] + nearest) & 0xFF
        rows.append([line[x] << 16 | line[x + 1] << 8 | line[x + 2] for x in range(0, stride, 3)])
        previous = line
    return width, height, rows


def read_xwd(data):
    """(width, height, rows of 0xRRGGBB) of a 24-bit TrueColor xwd dump."""
    header = struct.unpack(">25I", data[:100])
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line, colours = header[7], header[11], header[12], header[19]
    assert bits_per_pixel == 32, header
    pixels = data[header_size + 12 * colours:]
    form = "<I" if byte_order == 0 else ">I"
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + width * 4]
        rows.append([struct.unpack_from(form, line, 4 * x)[0] & 0xFFFFFF for x in range(width)])
    return width, height, rows


class Display:
    """An Xvfb server on a display number it picks itself."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % DISPLAY_SIZE,
                                        "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.server.kill()
            raise RuntimeError("Xvfb did not start")
        self.environment = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        self.environment["DISPLAY"] = ":" + number
        # Sound as on a host with a device, whether this one has any.
        self.environment["SDL_AUDIODRIVER"] = "dummy"
        # A window manager, which full screen needs; its keys on the Windows key rather
        # than on Ctrl+Alt, which are torvik's.
        self.manager = subprocess.Popen(["evilwm", "--mask1", "mod4", "--fn", "fixed"], env=self.environment, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)

    def run(self, *command, check=True):
        return subprocess.run(command, env=self.environment, capture_output=True, text=True, timeout=20,
                              check=check).stdout

    def close(self):
        self.manager.terminate()
        self.manager.wait(timeout=10)
        self.server.terminate()
        self.server.wait(timeout=10)


class Window:
    """torvik --window running a program, and its window."""

    def __init__(self, display, torvik, folder, *options):
        self.display = display
        self.process = subprocess.Popen([torvik, "--window", "--drive-c", folder, "--timeout", "60", *options],
                                        env=display.environment, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True)
        found = display.run("xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE).split()
        self.id = found[0]
        display.run("xdotool", "windowfocus", "--sync", self.id)

    def pixels(self):
        return read_xwd(subprocess.run(["xwd", "-id", self.id, "-silent"], env=self.display.environment,
                                       capture_output=True, timeout=20, check=True).stdout)

    def wait_for(self, condition, seconds=15.0):
        """The window's pixels once they satisfy the condition."""
        end = time.monotonic() + seconds
        while True:
            picture = self.pixels()
            if condition(picture) or time.monotonic() > end:
                return picture
            time.sleep(0.1)

    def keys(self, *keys):
        self.display.run("xdotool", "key", "--delay", "80", *keys)

    def finish(self):
        stdout, stderr = self.process.communicate(timeout=30)
        return self.process.returncode, stderr


def expected_window(picture, window_width, window_height, square):
    """The window as torvik is to show the picture: the largest whole scale across, 4:3 (or
    the same scale down with square pixels), centred on black, each window pixel the
    picture's pixel under it."""
    width, height, rows = picture
    shown_height = height if square else (width * 3 + 2) // 4
    scale = min(window_width // width, window_height // shown_height)
    out_width, out_height = width * scale, shown_height * scale
    left, top = (window_width - out_width) // 2, (window_height - out_height) // 2
    window = [[0] * window_width for _ in range(window_height)]
    for y in range(out_height):
        source = rows[y * height // out_height]
        line = window[top + y]
        for x in range(out_width):
            line[left + x] = source[x // scale]
    return window


def settled(window, not_size):
    """The window's pixels once its size is no longer `not_size` and it shows the frame's
    white and has stopped changing."""
    previous = None
    for _ in range(100):
        picture = window.pixels()
        if picture[:2] != not_size and any(0xFFFFFF in row for row in picture[2]) and picture == previous:
            return picture
        previous = picture
        time.sleep(0.2)
    return previous


def check_pictures(display, torvik, folder, program, failures):
    for square in (False, True):
        name = "square pixels" if square else "4:3"
        end_png = os.path.join(folder, "END.PNG")
        options = ["--square-pixels"] if square else []
        window = Window(display, torvik, folder, *options, "--screenshot", end_png, "--exec", program)
        # As first opened (for the text screen before the program's mode), resized, and full
        # screen; then the screenshot key.
        shown = [window.wait_for(lambda p: any(0xFFFFFF in row for row in p[2]))]
        # (at the top left, for xwd reads only what lies on the screen)
        display.run("xdotool", "windowmove", "--sync", window.id, "0", "0", "windowsize", window.id, "1000", "700")
        shown.append(settled(window, shown[0][:2]))
        window.keys("ctrl+alt+f")
        shown.append(settled(window, shown[1][:2]))
        window.keys("ctrl+alt+s")
        time.sleep(0.5)
        title = display.run("xdotool", "getwindowname", window.id).strip()
        window.keys("space")
        status, stderr = window.finish()
        if status != 0:
            failures.append(f"{name}: exit status {status}: {stderr}")
            continue
        picture = read_png(end_png)
        if picture[:2] != (320, 200):
            failures.append(f"{name}: --screenshot is {picture[:2]}, not 320 x 200")
            continue
        for width, height, pixels in shown:
            expected = expected_window(picture, width, height, square)
            wrong = [(x, y) for y in range(height) for x in range(width) if pixels[y][x] != expected[y][x]]
            if wrong:
                x, y = wrong[0]
                failures.append(f"{name}, {width} x {height}: {len(wrong)} window pixels differ from --screenshot's "
                                f"picture, the first at ({x},{y}): {pixels[y][x]:06X}, not {expected[y][x]:06X}")
        if abs(shown[1][0] - 1000) > 10 or abs(shown[1][1] - 700) > 10 or shown[2][:2] != DISPLAY_SIZE:
            failures.append(f"{name}: resized to 1000 x 700 and full screen the window was {shown[1][:2]} and "
                            f"{shown[2][:2]}")
        # The screenshot key's picture is --screenshot's.
        screen_key_png = os.path.join(folder, "SCREEN000.PNG")
        if title != "Torvik-PC - SCREEN000.PNG written" or not os.path.exists(screen_key_png):
            failures.append(f"{name}: Ctrl+Alt+S: the title says '{title}', SCREEN000.PNG "
                            f"{'is there' if os.path.exists(screen_key_png) else 'is missing'}")
        elif read_png(screen_key_png) != picture:
            failures.append(f"{name}: SCREEN000.PNG is not the picture --screenshot wrote")
        for leftover in (end_png, screen_key_png):
            if os.path.exists(leftover):
                os.remove(leftover)


# What xdotool is to press (X key codes of evdev for the modifiers, which it presses as
# they are) and what a PC's keyboard sends for it.
PHYSICAL_KEYS = [
    # Shift, Ctrl and Alt alone, left and right.
    (["key", "--delay", "80", "50", "62", "37", "105", "64", "108"], "2A AA 36 B6 1D 9D E0 1D E0 9D 38 B8 E0 38 E0 B8"),
    (["key", "--delay", "80", "a", "F11", "Home", "KP_Home", "KP_Enter", "KP_Divide", "Delete", "KP_Delete"],
     "1E 9E 57 D7 E0 47 E0 C7 47 C7 E0 1C E0 9C E0 35 E0 B5 E0 53 E0 D3 53 D3"),
    (["keydown", "37", "key", "Pause", "keyup", "37"], "1D E0 46 E0 C6 9D"),  # Ctrl-Break
    (["key", "Print"], "E0 2A E0 37 E0 B7 E0 AA"),
    (["keydown", "64", "key", "Print", "keyup", "64"], "38 54 D4 B8"),  # SysRq
    (["key", "--delay", "80", "Pause", "b"], "E1 1D 45 E1 9D C5 30 B0"),  # b ends the pause
    (["keydown", "50", "key", "a", "keyup", "50"], "2A 1E 9E AA"),
]
PHYSICAL_WORDS = "1E61 8500 47E0 4700 E00D E02F 53E0 5300 0000 1E41"

def check_keys(display, torvik, folder, program, failures):
    screen = os.path.join(folder, "KEYS.TXT")
    window = Window(display, torvik, folder, "--screen-text", screen, "--exec", program)
    # The top row turns blue when the program's keyboard handler is in place.
    window.wait_for(lambda p: 0x0000AA in p[2][0])
    for command, _ in PHYSICAL_KEYS:
        display.run("xdotool", *command)
        time.sleep(0.1)
    display.run("xdotool", "key", "Escape")
    status, stderr = window.finish()
    if status != 0:
        failures.append(f"keys: exit status {status}: {stderr}")
        return
    # Lines of 80 characters go on in the next one.
    with open(screen) as file:
        text = " ".join("".join(line if len(line) == 80 else line + "\n" for line in file.read().splitlines()).split())
    want = f"codes: {' '.join(codes for _, codes in PHYSICAL_KEYS)} 01 81 words: {PHYSICAL_WORDS} 011B"
    if text != want:
        failures.append(f"keys:\n  got  {text}\n  want {want}")


def close_window(display, window_id):
    """What a window manager sends when the user closes a window: WM_DELETE_WINDOW."""
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("message", ClientMessage), ("pad", ctypes.c_long * 24)]

    connection = x.XOpenDisplay(display.environment["DISPLAY"].encode())
    event = Event()
    event.message.type = 33  # ClientMessage
    event.message.window = int(window_id)
    event.message.message_type = x.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.message.format = 32
    event.message.data[0] = x.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(connection, int(window_id), 0, 0, ctypes.byref(event))
    x.XFlush(connection)
    x.XCloseDisplay(connection)


def destroy_window(display, window_id):
    """Another client destroying the window, as a window manager's kill does."""
    display.run("xdotool", "windowclose", window_id)


def check_closing(display, torvik, folder, failures):
    # The Editor with a program loaded: closing the window saves it, as Ctrl-\ three
    # times does; so does the window's destruction from outside.
    for name, close in (("closing the window", close_window), ("destroying the window", destroy_window)):
        with open(os.path.join(folder, "PROG.BAS"), "w", newline="") as program:
            program.write("10 PRINT 1\r\n")
        saved = os.path.join(folder, "RESCUE.BAS")
        if os.path.exists(saved):
            os.remove(saved)
        window = Window(display, torvik, folder, "PROG")
        time.sleep(1.0)
        close(display, window.id)
        status, stderr = window.finish()
        if (status != 130 or stderr.strip() != "torvik: ended at the user's request (the window was closed); the "
                                               "program in memory was saved as RESCUE.BAS" or not os.path.exists(saved)):
            failures.append(f"{name}: exit status {status}, {stderr.strip()!r}")
        elif open(saved, newline="").read() != "00010 PRINT 1\r\n":  # as SAVE* writes it
            failures.append(f"{name}: RESCUE.BAS holds {open(saved, newline='').read()!r}")


def check_mouse(display, torvik, folder, program, failures):
    """A click at the window's middle reaches the PC's mouse at the middle of its 640 x 200."""
    screen = os.path.join(folder, "MOUSE.TXT")
    window = Window(display, torvik, folder, "--screen-text", screen, "--exec", program)
    window.wait_for(lambda p: 0x0000AA in p[2][0])
    geometry = display.run("xdotool", "getwindowgeometry", "--shell", window.id)
    size = dict(line.split("=", 1) for line in geometry.split())
    display.run("xdotool", "mousemove", "--window", window.id, "--sync",
                str(int(size["WIDTH"]) // 2), str(int(size["HEIGHT"]) // 2))
    display.run("xdotool", "click", "1")
    status, stderr = window.finish()
    if status != 0:
        failures.append(f"mouse: exit status {status}: {stderr}")
        return
    with open(screen) as file:
        words = file.read().split()
    if len(words) < 3 or words[0] != "press":
        failures.append(f"mouse: the program printed {words!r}")
        return
    x, y = int(words[1], 16), int(words[2], 16)
    if abs(x - 320) > 8 or abs(y - 100) > 4:
        failures.append(f"mouse: a click at the window's middle reached the PC at {x},{y}, not near 320,100")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--torvik", required=True)
    parser.add_argument("--keys-program", required=True)
    parser.add_argument("--draw-program", required=True)
    parser.add_argument("--mouse-program", required=True)
    options = parser.parse_args()

    failures = []
    # Without a display: one line, exit status 2.
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    result = subprocess.run([options.torvik, "--window", "--exec", options.draw_program], env=environment,
                            capture_output=True, text=True, timeout=20)
    if result.returncode != 2 or len(result.stderr.splitlines()) != 1 or "no display" not in result.stderr:
        failures.append(f"without a display: status {result.returncode}, {result.stderr!r}")

    missing = [tool for tool in ("Xvfb", "evilwm", "xdotool", "xwd") if not shutil.which(tool)]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed (packages xvfb, evilwm, xdotool, x11-apps)")
        return SKIPPED if not failures else 1
    display = Display()
    try:
        with tempfile.TemporaryDirectory() as folder:
            check_pictures(display, options.torvik, folder, options.draw_program, failures)
            check_keys(display, options.torvik, folder, options.keys_program, failures)
            check_mouse(display, options.torvik, folder, options.mouse_program, failures)
            check_closing(display, options.torvik, folder, failures)
    finally:
        display.close()
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
