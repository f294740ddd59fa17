// What keyboard users and screen-reader users get beyond the key map: a focused button that is
// always visible, copy, paste in place of the display (and the alert of a refused one), the
// display's context menu, and the keypad's decimal key whatever character the layout gives it.
#include "form1_fixture.h"
#include "opened_menu.h"
#include "tests/model/paste_cases.h"
#include "window/paste_text.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QMimeData>

using namespace quelmira::test;

namespace {

QClipboard* Clipboard() {
    return QGuiApplication::clipboard();
}

const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");

// Another program's text as most programs offer it, in UTF-8 only; it counts the times it is
// asked for the text as anything but its bytes (which has Qt convert all of it).
class Utf8Offer : public QMimeData {
public:
    explicit Utf8Offer(QByteArray bytes) : bytes_(std::move(bytes)) {}

    QStringList formats() const override { return {kUtf8Text}; }
    bool hasFormat(const QString& format) const override { return format == kUtf8Text; }
    int conversions() const { return conversions_; }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        conversions_ += type.id() != QMetaType::QByteArray ? 1 : 0;
        return format == kUtf8Text ? QVariant(bytes_) : QVariant();
    }

private:
    QByteArray bytes_;
    mutable int conversions_ = 0;
};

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
        QCOMPARE(alerts_, 0);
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
        QCOMPARE(FocusName(), QStringLiteral("Command13"));
    }

    // One display update for the whole paste, not one per digit.
    void millionDigitsPasteWhole() {
        Clipboard()->setText(QString(1'000'000, QLatin1Char('9')));
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(DisplayText(*form_), QString(1'000'000, QLatin1Char('9')));
        QVERIFY(Label1(*form_)->text().size() < 1000);
    }

    // UTF-8, as most programs offer text, is taken as bytes; a text longer than a paste takes
    // is refused from their number, without being converted.
    void pasteTakesUtf8AsBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("full-width digits") << QStringLiteral("１２．５").toUtf8() << "12.5";
        QTest::newRow("more than a paste takes")
            << QByteArray(3 * static_cast<qsizetype>(quelmira::kMaxPasteCharacters) + 1, '1')
            << QString();
    }

    void pasteTakesUtf8AsBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, pasted);
        Type(*form_, "7.");
        auto* offer = new Utf8Offer(bytes);
        Clipboard()->setMimeData(offer); // the clipboard owns it from here
        QTest::keyClick(form_->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(DisplayText(*form_), pasted.isNull() ? QStringLiteral("7.") : pasted);
        QCOMPARE(alerts_, pasted.isNull() ? 1 : 0);
        QCOMPARE(offer->conversions(), 0);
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

    // "貼り付け" is there for any text, which the paste then takes or refuses with the alert: the
    // menu asks only whether text is offered, not for the text.
    void pasteIsOfferedForAnyText_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("letters") << "abc";
        QTest::newRow("too long written out") << "1E+99999999";
        QTest::newRow("empty text") << "";
        QTest::newRow("exponent form") << "1E-05";
        QTest::newRow("full-width digits") << "１２";
    }

    void pasteIsOfferedForAnyText() {
        QFETCH(QString, clipboard);
        Clipboard()->setText(clipboard);
        const auto items = OpenedMenu(
            [&] { QTest::keyClick(form_->windowHandle(), Qt::Key_F10, Qt::ShiftModifier); });
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1], std::make_pair(QStringLiteral("貼り付け"), true));
        const auto byMenuKey =
            OpenedMenu([&] { QTest::keyClick(form_->windowHandle(), Qt::Key_Menu); });
        QCOMPARE(byMenuKey.size(), 2);
    }

    void pasteIsGreyedWithoutText_data() {
        QTest::addColumn<bool>("picture");
        QTest::newRow("empty clipboard") << false;
        QTest::newRow("a picture") << true;
    }

    void pasteIsGreyedWithoutText() {
        QFETCH(bool, picture);
        Clipboard()->clear();
        if (picture) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            Clipboard()->setImage(image);
        }
        const auto items =
            OpenedMenu([&] { QTest::keyClick(form_->windowHandle(), Qt::Key_Menu); });
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1], std::make_pair(QStringLiteral("貼り付け"), false));
    }

    void menuPasteOfLettersSoundsTheAlert() {
        Type(*form_, "7.");
        Clipboard()->setText(QStringLiteral("abc"));
        ChooseFromMenu([&] { QTest::keyClick(form_->windowHandle(), Qt::Key_Menu); },
                       QStringLiteral("貼り付け"));
        QCOMPARE(DisplayText(*form_), QStringLiteral("7."));
        QCOMPARE(alerts_, 1);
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
