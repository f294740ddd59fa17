"""Measures the running program's window on the X display in $DISPLAY, as a user would see it:
the display's digits against its background after typing 2, and the mark that the "√" button
gets when the digit moves the focus there, both from the screen's pixels as WCAG measures them.
Saves the window as a PNG picture and prints the figures; fails below 4.5:1 for the digits, or
when fewer pixels change by 3:1 than a 2-pixel outline of the button covers. It waits, within
a deadline, for the window to be drawn and for the digit to be drawn, rather than for a time.

usage: dark_style_check.py WINDOW_ID PICTURE.png
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import x11  # noqa: E402  (the project's libX11 helper)

# The window's pixels at 96 DPI: the control table's twips divided by 15.
WINDOW = (0, 0, 694, 346)
DISPLAY = (8, 8, 681, 129)
ROOT_BUTTON = (496, 248, 193, 89)


def luminance(pixel):
    def linear(value):
        channel = value / 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(value) for value in pixel)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(one, other):
    lighter, darker = sorted((luminance(one), luminance(other)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def pixels(rows, box):
    """The pixels of a part of a picture, row by row, as (red, green, blue)."""
    left, top, width, height = box
    return [[tuple(rows[y][3 * x:3 * x + 3]) for x in range(left, left + width)]
            for y in range(top, top + height)]


# The display's fixed background, whatever the style: the window has been drawn once it shows.
YELLOW = (255, 255, 0)
# How long the program may take to draw its window, and to draw a typed digit, under load.
DEADLINE_SECONDS = 30


def grab(display, window, box):
    return x11.grab(display, window, *box)


def wait_for(what, take, done):
    """Takes pictures until one shows what is waited for, and gives it; fails at the deadline."""
    deadline = time.monotonic() + DEADLINE_SECONDS
    while True:
        picture = take()
        if done(picture):
            return picture
        if time.monotonic() > deadline:
            raise SystemExit(f"dark_style_check.py: {what} not within {DEADLINE_SECONDS} s")
        time.sleep(0.05)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    window = int(sys.argv[1], 0)
    display = x11.libx11.XOpenDisplay(None)
    if not display:
        raise SystemExit("dark_style_check.py: cannot open the display")
    drawn = wait_for("the window drawn", lambda: grab(display, window, WINDOW),
                     lambda shot: pixels(shot, DISPLAY)[-2][-2] == YELLOW)
    unfocused = pixels(drawn, ROOT_BUTTON)
    empty_display = pixels(drawn, DISPLAY)
    subprocess.run(["xdotool", "type", "--window", str(window), "2"], check=True)
    # The digit changes the display and moves the focus to "√", both drawn in one go.
    shot = wait_for("the digit drawn", lambda: grab(display, window, WINDOW),
                    lambda shot: pixels(shot, DISPLAY) != empty_display
                    and pixels(shot, ROOT_BUTTON) != unfocused)
    x11.libx11.XCloseDisplay(display)
    x11.write_png(sys.argv[2], shot)

    label = pixels(shot, DISPLAY)
    background = label[-2][-2]
    ink = max((pixel for row in label for pixel in row), key=lambda p: contrast(p, background))
    ink_ratio = contrast(ink, background)
    ink_pixels = sum(contrast(p, background) >= 4.5 for row in label for p in row)

    before = unfocused
    after = pixels(shot, ROOT_BUTTON)
    changed = sum(contrast(a, b) >= 3 for row_a, row_b in zip(before, after)
                  for a, b in zip(row_a, row_b))
    required = 2 * (2 * ROOT_BUTTON[2] + 2 * ROOT_BUTTON[3])

    print(f"display: ink #{bytes(ink).hex()} on #{bytes(background).hex()}, "
          f"{ink_ratio:.2f}:1, {ink_pixels} pixels at 4.5:1 or more")
    print(f"focus mark of √: {changed} pixels changed by 3:1 or more "
          f"(a 2-pixel outline: {required})")
    failed = ink_ratio < 4.5 or ink_pixels < 1000 or changed < required
    print("FAIL" if failed else "ok")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
