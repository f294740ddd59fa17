// The clipboard between programs on X11, where another program owns what is copied and is asked
// for it: the display's menu asks only what is offered and opens at once, however slow that
// program is to produce the text; a paste takes its UTF-8 text; and a copy that another
// program's later claim of the clipboard overrides sounds the alert. Run on a private X server
// with Qt's X11 platform.
#include "form1_fixture.h"
#include "opened_menu.h"
#include "window_test_support.h"
#include "x11_clipboard_owner.h"

#include <QClipboard>
#include <QSignalSpy>
#include <memory>

using namespace quelmira::test;

namespace {

using TextAnswer = X11ClipboardOwner::TextAnswer;

QList<std::pair<QString, bool>> MenuItems(bool pasteEnabled) {
    return {{QStringLiteral("コピー"), true}, {QStringLiteral("貼り付け"), pasteEnabled}};
}

// Another program claims the clipboard, and the window sees it: Qt learns the X server's time
// from the events it sees, this one among them, and claims the clipboard with that time.
std::unique_ptr<X11ClipboardOwner> SeenClaim(const QByteArray& text) {
    QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::changed);
    auto owner = std::make_unique<X11ClipboardOwner>(text, TextAnswer::AtOnce);
    if (!owner->Owned() || !changed.wait(10'000)) {
        return nullptr;
    }
    return owner;
}

// Ctrl+C reaching the window before it has seen what happened on the X server meanwhile (Qt
// Test's keyClick lets it see that first, when it presses Ctrl).
void CopyKeyAtOnce(QWindow* window) {
    const QString character(QChar(3));
    qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, character);
    qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier, character);
}

} // namespace

class X11ClipboardTest : public Form1Fixture {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            QSKIP("X11's clipboard needs Qt's X11 platform (QT_QPA_PLATFORM=xcb)");
        }
    }

    // The program never sends the text: the menu, which asks only what is offered, opens with
    // "貼り付け" all the same, and the text was never asked for.
    void menuAsksOnlyWhatIsOffered() {
        const X11ClipboardOwner owner("12", TextAnswer::Never);
        QVERIFY(owner.Owned());
        const auto items =
            OpenedMenu([&] { QTest::keyClick(form_->windowHandle(), Qt::Key_Menu); });
        QCOMPARE(items, MenuItems(true));
        QCOMPARE(owner.TextRequests(), 0);
    }

    void pasteTakesAnotherProgramsText() {
        Type(*form_, "7.");
        const X11ClipboardOwner owner(QStringLiteral("１２．５").toUtf8(), TextAnswer::AtOnce);
        QVERIFY(owner.Owned());
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(DisplayText(*form_), QStringLiteral("12.5"));
        QCOMPARE(alerts_, 0);
        QCOMPARE(owner.TextRequests(), 1);
    }

    // Once the window has seen the other program's claim, a copy takes the clipboard from it.
    void copyTakesTheClipboard() {
        Type(*form_, "16");
        const auto owner = SeenClaim("12");
        QVERIFY(owner);
        QTest::keyClick(form_->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(!owner->Owns());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("16"));
        QCOMPARE(alerts_, 0);
    }

    // A program that claims the clipboard after the last change the window saw (as clipboard
    // managers do after every change) keeps it: the copy did not happen, and the alert says so.
    void copyThatLosesTheClipboardSoundsTheAlert() {
        Type(*form_, "16");
        const auto earlier = SeenClaim("12");
        QVERIFY(earlier);
        const X11ClipboardOwner later("34", TextAnswer::AtOnce);
        QVERIFY(later.Owned());
        CopyKeyAtOnce(form_->windowHandle());
        QVERIFY(later.Owns());
        QCOMPARE(alerts_, 1);
    }
};

QUELMIRA_WINDOW_TEST_MAIN(X11ClipboardTest)
#include "x11_clipboard_test.moc"
