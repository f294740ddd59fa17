// What keyboard users and screen-reader users get beyond the key map: a focused button that is
// always visible, copy, paste in place of the display (and the alert of a refused one), the
// display's context menu, and the keypad's decimal key whatever character the layout gives it.
#include "form1_fixture.h"
#include "tests/model/paste_cases.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QMenu>
#include <QTimer>

using namespace quelmira::test;

namespace {

QClipboard* Clipboard() {
    return QGuiApplication::clipboard();
}

// Runs act on the context menu that open opens, while it is open (the menu runs an event loop
// of its own).
void WithOpenedMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& act) {
    QTimer reader;
    reader.setInterval(10);
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        reader.stop();
        act(*menu);
    });
    reader.start();
    open();
}

// The texts and enabled states of the menu's items; the menu is closed after.
QList<std::pair<QString, bool>> OpenedMenu(const std::function<void()>& open) {
    QList<std::pair<QString, bool>> items;
    WithOpenedMenu(open, [&](QMenu& menu) {
        for (const QAction* action : menu.actions()) {
            items.append({action->text(), action->isEnabled()});
        }
        menu.close();
    });
    return items;
}

// Chooses the menu's item of that caption, as a click on it would.
void ChooseFromMenu(const std::function<void()>& open, const QString& caption) {
    WithOpenedMenu(open, [&](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->text() == caption) {
                menu.setActiveAction(action);
            }
        }
        QTest::keyClick(&menu, Qt::Key_Return);
    });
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

    // Ctrl+V: the shared table of pastes, each checked for the display, the focus, the alerts
    // and what typing does afterwards.
    void pasteReplacesTheDisplayOrChangesNothing_data() {
        QTest::addColumn<int>("index");
        const auto& cases = PasteCases();
        for (std::size_t index = 0; index < cases.size(); ++index) {
            QTest::newRow(cases[index].name) << static_cast<int>(index);
        }
    }

    void pasteReplacesTheDisplayOrChangesNothing() {
        QFETCH(int, index);
        const PasteCase& paste = PasteCases()[static_cast<std::size_t>(index)];
        for (const char click : QByteArray(paste.clicksBefore)) {
            Click(*form_, {QStringLiteral("Command%1").arg(ButtonFor(click))});
        }
        const QString displayBefore = DisplayText(*form_);
        const QString focusBefore = FocusName();
        Clipboard()->setText(QString::fromStdU16String(paste.clipboard));
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        if (paste.pasted) {
            QCOMPARE(DisplayText(*form_), QString::fromStdString(*paste.pasted));
            QCOMPARE(FocusName(), QStringLiteral("Command13"));
            QCOMPARE(alerts_, 0);
        } else {
            QCOMPARE(DisplayText(*form_), displayBefore);
            QCOMPARE(FocusName(), focusBefore);
            QCOMPARE(alerts_, 1);
        }
        Type(*form_, paste.typedAfter);
        QCOMPARE(DisplayText(*form_), QString::fromStdString(paste.displayAfter));
    }

    void shiftInsertPastes() {
        Type(*form_, "2.5");
        Clipboard()->setText(QStringLiteral("49"));
        QTest::keyClick(form_->windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(DisplayText(*form_), QStringLiteral("49"));
    }

    void menuPastes() {
        Type(*form_, "2.5");
        Clipboard()->setText(QStringLiteral("１．５"));
        ChooseFromMenu([&] { QTest::keyClick(form_->windowHandle(), Qt::Key_Menu); },
                       QStringLiteral("貼り付け"));
        QCOMPARE(DisplayText(*form_), QStringLiteral("1.5"));
        // Offscreen, the window does not always get the activation back from the closed menu by
        // itself (seen under load); once it has it, the focus is where the paste put it.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QCOMPARE(FocusName(), QStringLiteral("Command13"));
    }

    // One display update for the whole paste, not one per digit.
    void millionDigitsPasteWhole() {
        Clipboard()->setText(QString(1'000'000, QLatin1Char('9')));
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(DisplayText(*form_), QString(1'000'000, QLatin1Char('9')));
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

    void pasteIsGreyedWhenNothingWouldPaste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("too long written out") << "1E+99999999" << false;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("exponent form") << "1E-05" << true;
        QTest::newRow("full-width digits") << "１２" << true;
    }

    void pasteIsGreyedWhenNothingWouldPaste() {
        QFETCH(QString, clipboard);
        QFETCH(bool, enabled);
        Clipboard()->setText(clipboard);
        const auto items = OpenedMenu(
            [&] { QTest::keyClick(form_->windowHandle(), Qt::Key_F10, Qt::ShiftModifier); });
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1], std::make_pair(QStringLiteral("貼り付け"), enabled));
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
