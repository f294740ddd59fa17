// What keyboard users and screen-reader users get beyond the key map: a focused button that is
// always visible, copy, paste, the display's context menu, and the keypad's decimal key
// whatever character the layout gives it.
#include "form1_fixture.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QMenu>
#include <QTimer>

using namespace quelmira::test;

namespace {

QClipboard* Clipboard() {
    return QGuiApplication::clipboard();
}

// The texts and enabled states of the context menu that the action opens, read while it is
// open (the menu runs an event loop of its own), then the menu is closed.
QList<std::pair<QString, bool>> OpenedMenu(const std::function<void()>& open) {
    QList<std::pair<QString, bool>> items;
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        reader.stop();
        for (const QAction* action : menu->actions()) {
            items.append({action->text(), action->isEnabled()});
        }
        menu->close();
    });
    reader.start();
    open();
    return items;
}

} // namespace

class ClipboardFocusTest : public Form1Fixture {
    Q_OBJECT

private slots:
    // A digit moves the focus to "√", which must then look different: the style's focus mark.
    void focusedButtonIsVisible() {
        QPushButton* root = Button(*form_, QStringLiteral("Command13"));
        const QImage before = root->grab().toImage();
        Type(*form_, "1");
        QCOMPARE(FocusName(), QStringLiteral("Command13"));
        QVERIFY(root->grab().toImage() != before);
        // Also after a click elsewhere moved it by mouse, and a digit brought it back.
        Click(*form_, {QStringLiteral("Command12")});
        const QImage unfocused = root->grab().toImage();
        Type(*form_, "2");
        QVERIFY(root->grab().toImage() != unfocused);
    }

    void copyPutsTheWholeDisplayOnTheClipboard_data() {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+C") << QByteArray("16") << int(Qt::Key_C) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Insert")
            << QByteArray("16") << int(Qt::Key_Insert) << int(Qt::ControlModifier);
        QTest::newRow("300 digits, more than the label shows")
            << QByteArray(300, '8') << int(Qt::Key_C) << int(Qt::ControlModifier);
    }

    void copyPutsTheWholeDisplayOnTheClipboard() {
        QFETCH(QByteArray, typed);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Type(*form_, typed);
        Clipboard()->clear();
        QTest::keyClick(form_->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Clipboard()->text(), QString::fromLatin1(typed));
        QCOMPARE(DisplayText(*form_), QString::fromLatin1(typed));
        QCOMPARE(FocusName(), QStringLiteral("Command13"));
    }

    void pasteTypesTheNumber_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QByteArray>("typedAfter");
        QTest::addColumn<QString>("display");
        QTest::newRow("2, then Backspace") << "2" << QByteArray("\b") << "1.4142135623731";
        QTest::newRow("blanks and a line break around .25, then Enter")
            << "  .25\n"
            << QByteArray("\r") << "0.5";
    }

    void pasteTypesTheNumber() {
        QFETCH(QString, clipboard);
        QFETCH(QByteArray, typedAfter);
        QFETCH(QString, display);
        Clipboard()->setText(clipboard);
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(FocusName(), QStringLiteral("Command13"));
        Type(*form_, typedAfter);
        QCOMPARE(DisplayText(*form_), display);
    }

    void shiftInsertPastes() {
        Clipboard()->setText(QStringLiteral("49"));
        QTest::keyClick(form_->windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(DisplayText(*form_), QStringLiteral("49"));
    }

    void pasteOfAnythingElseChangesNothing_data() {
        QTest::addColumn<QString>("clipboard");
        for (const char* refused : {"1,6", "-4", "1e5", "1.2.3", "12a", "", " "}) {
            QTest::newRow(refused) << QString::fromUtf8(refused);
        }
        QTest::newRow("full-width digits") << QStringLiteral("１２");
    }

    void pasteOfAnythingElseChangesNothing() {
        QFETCH(QString, clipboard);
        Type(*form_, "7.");
        Click(*form_, {QStringLiteral("Command12")});
        Type(*form_, "7.");
        Clipboard()->setText(clipboard);
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(DisplayText(*form_), QStringLiteral("7."));
        QCOMPARE(FocusName(), QStringLiteral("Command13"));
        // The point typed before still counts: a second one is ignored.
        Type(*form_, ".5");
        QCOMPARE(DisplayText(*form_), QStringLiteral("7.5"));
    }

    void pasteAfterARootTakesNothing() {
        Type(*form_, "16\b");
        Click(*form_, {QStringLiteral("Command11")});
        Clipboard()->setText(QStringLiteral("25"));
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(DisplayText(*form_), QStringLiteral("4"));
        QCOMPARE(FocusName(), QStringLiteral("Command11"));
    }

    // One display update for the whole paste, not one per digit.
    void hundredThousandDigitsPasteWhole() {
        Clipboard()->setText(QString(100'000, QLatin1Char('9')));
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(DisplayText(*form_), QString(100'000, QLatin1Char('9')));
        QVERIFY(Label1(*form_)->text().size() < 1000);
    }

    void contextMenuOffersCopyAndPaste() {
        Clipboard()->setText(QStringLiteral("12"));
        QLabel* label = Label1(*form_);
        const auto items = OpenedMenu([&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, label->rect().center(),
                                    label->mapToGlobal(label->rect().center()));
            QApplication::sendEvent(label, &event);
        });
        const QList<std::pair<QString, bool>> expected{{QStringLiteral("コピー"), true},
                                                       {QStringLiteral("貼り付け"), true}};
        QCOMPARE(items, expected);
    }

    void pasteIsGreyedWhenNothingWouldPaste() {
        Clipboard()->setText(QStringLiteral("abc"));
        const auto items = OpenedMenu(
            [&] { QTest::keyClick(form_->windowHandle(), Qt::Key_F10, Qt::ShiftModifier); });
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1], std::make_pair(QStringLiteral("貼り付け"), false));
        const auto byMenuKey =
            OpenedMenu([&] { QTest::keyClick(form_->windowHandle(), Qt::Key_Menu); });
        QCOMPARE(byMenuKey.size(), 2);
    }

    // A German layout gives the keypad's decimal key a comma.
    void keypadDecimalKeyIsThePoint_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma") << int(Qt::Key_Comma) << ",";
        QTest::newRow("point") << int(Qt::Key_Period) << ".";
    }

    void keypadDecimalKeyIsThePoint() {
        QFETCH(int, key);
        QFETCH(QString, text);
        Type(*form_, "1");
        QTest::sendKeyEvent(QTest::Click, form_->windowHandle(), Qt::Key(key), text,
                            Qt::KeypadModifier);
        Type(*form_, "5");
        QCOMPARE(DisplayText(*form_), QStringLiteral("1.5"));
        QTest::sendKeyEvent(QTest::Click, form_->windowHandle(), Qt::Key_Comma, QStringLiteral(","),
                            Qt::NoModifier);
        // The main keyboard's comma stays ignored.
        QCOMPARE(DisplayText(*form_), QStringLiteral("1.5"));
    }
};

QUELMIRA_WINDOW_TEST_MAIN(ClipboardFocusTest)
#include "clipboard_focus_test.moc"
