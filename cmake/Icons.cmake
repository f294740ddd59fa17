# The program's icon drawings, window/resources/quelmira-N.png, and which sizes each user of
# them takes. Everything else (the Qt window's resources, the drawing program, the Linux icon
# theme, the Windows icon file and the checks of the package) reads these lists.
# Every size drawn.
set(QUELMIRA_ICON_SIZES 16 20 24 32 40 48 64 128 192 256 512)
# The sizes the Linux icon theme gets: those it has folders for.
set(QUELMIRA_THEME_ICON_SIZES 16 24 32 48 64 128 256)
# The sizes the Qt window carries: those title bars and task switchers draw it at. On X11 every
# size of a window's icon is decoded and sent to the display server at start-up.
set(QUELMIRA_WINDOW_ICON_SIZES 16 24 32 48 64)
# The sizes in the Windows program file's icon: the title bar's and the taskbar's at 100, 125,
# 150 and 200 per cent (16 to 32, and 32 to 64), 48 and 256 for Explorer.
set(QUELMIRA_ICO_SIZES 16 20 24 32 40 48 64 256)
# The classic icon, drawn in 256 colours.
set(QUELMIRA_CLASSIC_ICON_SIZE 32)
# The sizes the web page carries: the browser tab's, which the page names and its service worker
# keeps; and those its manifest names for installing it on a phone or a desktop (192 and 512,
# which Chromium asks of an installable page), which a browser fetches when it needs them.
set(QUELMIRA_PAGE_ICON_SIZES 32)
set(QUELMIRA_INSTALL_ICON_SIZES 192 512)
# The maskable drawing, window/resources/quelmira-maskable-N.png, which the web page's manifest
# names too: the form's green to every edge and the icon's face within the middle four fifths,
# for a phone to cut to the shape of its other icons (a circle, a rounded square) with no plate
# around it. One size: Android scales it to its launcher's.
set(QUELMIRA_MASKABLE_ICON_SIZES 512)
