// Saves a picture of the window, after 2 and √, to the file given as the only argument.
#include "window/qt/fonts.h"
#include "window/qt/form1.h"

#include <QApplication>
#include <QPushButton>
#include <cstdio>

int main(int argc, char** argv) {
    quelmira::AllowSynthesizedBoldAtAnySize();
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
        return 2;
    }
    quelmira::Form1 form1;
    form1.show();
    for (const char* name : {"Command2", "Command13"}) {
        form1.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }
    QApplication::processEvents();
    return form1.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
