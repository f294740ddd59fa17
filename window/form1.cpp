/*
 * Builds the program's one window from the control table and runs every button press against the
 * entry it owns. The constructor fixes the window's size, installs the font substitution before
 * any font is set, creates Label1 and the buttons, attaches a KeyRouter, and loads the entry last,
 * so the label shows the starting text. A click and a routed key both reach pressCommand. It runs
 * the button's operation, refreshes the label, and may move the focus to the last button.
 */
#include "window/form1.h"

#include "window/display_label.h"
#include "window/fonts.h"
#include "window/key_router.h"
#include "window/operation.h"
#include "window/window_icon.h"

#include <QPushButton>

namespace quelmira {

namespace {

// A caption and a close box, nothing to resize, maximise or minimise with.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

constexpr qreal kWindowPointSize = 9;
constexpr qreal kLabelPointSize = 99.75;
constexpr qreal kButtonPointSize = 60;

// Each of the four twips fields goes through Pixels on its own.
QRect PixelRect(const TwipsRect& twips) {
    return {Pixels(twips.left), Pixels(twips.top), Pixels(twips.width), Pixels(twips.height)};
}

// The colour goes into the widget's own palette; without autoFillBackground Qt would not paint
// that Window colour behind the widget.
void FillBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

Form1::Form1() : QWidget(nullptr, kWindowFlags) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quelmira"));
    setWindowIcon(WindowIcon());
    setFixedSize(PixelRect(kClientArea).size());
    // Runs before the window's font is set, so the substitution is in place when this font and the
    // label and button fonts are resolved.
    SubstituteMissingFamily();
    setFont(WindowFont(kWindowPointSize, QFont::Normal));
    FillBackground(*this, QColor(128, 255, 128));
    createLabel();
    createButtons();
    // The router is a child of this window, so the window deletes it, and its callback sends
    // mapped keys to the same handler that clicks use.
    new KeyRouter(this, [this](int number) { pressCommand(number); });
    load();
}

Form1::~Form1() {
    // Label1 reads the entry's text, which goes before QWidget deletes the children.
    delete label1_;
}

void Form1::createLabel() {
    // The label takes the entry's display text here; every later change reaches the screen through
    // showDisplayText calling refresh.
    label1_ = new DisplayLabel(entry_.DisplayText(), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(PixelRect(kLabel1Rect));
    label1_->setFont(WindowFont(kLabelPointSize, QFont::Bold));
    label1_->setTextFormat(Qt::PlainText);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FillBackground(*label1_, QColor(255, 255, 0));
}

void Form1::createButtons() {
    const QFont font = WindowFont(kButtonPointSize, QFont::Bold);
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        const ButtonRow& row = kButtons[index];
        auto* button = new QPushButton(QString::fromUtf8(row.caption), this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(PixelRect(row.rect));
        button->setFont(font);
        button->setAccessibleName(QString::fromUtf8(row.accessibleName));
        // A plain push button: Enter is its own press, not the window's default action.
        button->setAutoDefault(false);
        // Buttons count from one: row 0 becomes Command1 and number 1, and pressCommand takes the
        // one off again to find the row.
        const int number = static_cast<int>(index) + 1;
        connect(button, &QPushButton::clicked, this, [this, number] { pressCommand(number); });
        commands_[index] = button;
    }
    // Created in table order, the buttons already tab in that order; stated here all the same.
    for (std::size_t index = 1; index < commands_.size(); ++index) {
        setTabOrder(commands_[index - 1], commands_[index]);
    }
    commands_.front()->setFocus();
}

void Form1::load() {
    entry_.StartEntry();
    showDisplayText();
}

void Form1::pressCommand(int number) {
    // A number outside 1 to kButtons.size() makes at() throw std::out_of_range, so only the
    // numbers of the table's rows may arrive here.
    const FocusToRoot focus = Run(entry_, kButtons.at(static_cast<std::size_t>(number - 1)));
    showDisplayText();
    if (focus == FocusToRoot::Yes) {
        // The focus goes to the last button created, the last row of the table, only when the
        // operation asks for it.
        commands_.back()->setFocus(Qt::OtherFocusReason);
    }
}

void Form1::showDisplayText() {
    label1_->refresh();
}

} // namespace quelmira
