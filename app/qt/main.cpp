#include "window/qt/fonts.h"
#include "window/qt/form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    quelmira::AllowSynthesizedBoldAtAnySize();
    QApplication application(argc, argv);
    // Wayland compositors find the window's desktop file, and so its name and icon, by this id;
    // X11's WM_CLASS stays the program's name, which the desktop file's StartupWMClass names.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUELMIRA_APP_ID));
    quelmira::Form1 form1;
    form1.show();
    return QApplication::exec();
}
