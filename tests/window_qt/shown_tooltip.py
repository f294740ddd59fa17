"""Prints the text of the tooltip that a program shows, as assistive technologies read it
(AT-SPI), or nothing when it shows none.

usage: shown_tooltip.py APPLICATION_NAME

Run it with Debian's own Python (/usr/bin/python3), which has python3-pyatspi, on the session
bus the program uses; the program must have its accessibility on.
"""
import sys

import pyatspi


def shown_tooltip(application_name):
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.name != application_name:
            continue
        for window in application:
            if (window is not None and window.getRole() == pyatspi.ROLE_TOOL_TIP
                    and window.getState().contains(pyatspi.STATE_SHOWING)):
                return window.name
    return ""


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: shown_tooltip.py APPLICATION_NAME")
    sys.stdout.write(shown_tooltip(sys.argv[1]))


if __name__ == "__main__":
    main()
