#include "window/qt/fonts.h"
#include "window/qt/form1.h"

#include <QApplication>

int main(int argc, char** argv) {
    quelmira::AllowSynthesizedBoldAtAnySize();
    QApplication application(argc, argv);
    quelmira::Form1 form1;
    form1.show();
    return QApplication::exec();
}
