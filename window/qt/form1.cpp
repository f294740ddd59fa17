#include "window/qt/form1.h"

#include "window/paste_text.h"
#include "window/qt/clipboard.h"
#include "window/qt/command_button.h"
#include "window/qt/display_label.h"
#include "window/qt/display_tooltip.h"
#include "window/qt/fonts.h"
#include "window/qt/key_router.h"
#include "window/qt/window_icon.h"

#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <utility>

namespace quelmira {

namespace {

// A caption and a close box, nothing to resize, maximise or minimise with.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Qt lays out in device-independent pixels and scales them itself on dense screens.
QRect PixelRect(const TwipsRect& twips) {
    return {Pixels(twips.left), Pixels(twips.top), Pixels(twips.width), Pixels(twips.height)};
}

QColor Colour(const Rgb& rgb) {
    return {rgb.red, rgb.green, rgb.blue};
}

void FillBackground(QWidget& widget, const Rgb& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Colour(colour));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// Text of the table's colour, not the style's, which may be as light as a fixed background.
void SetTextColour(QWidget& widget, const Rgb& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, Colour(colour));
    widget.setPalette(palette);
}

std::u16string_view Utf16(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

Form1::Form1(AlertSound alert) : QWidget(nullptr, kWindowFlags), alert_(std::move(alert)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf16(kWindowTitle));
    setWindowIcon(WindowIcon());
    setFixedSize(PixelRect(kClientArea).size());
    SubstituteMissingFamily();
    setFont(WindowFont(kWindowFont));
    FillBackground(*this, kFormColour);
    createLabel();
    createButtons();
    load();
}

bool Form1::event(QEvent* event) {
    // The style marks the focused button only while the window says the focus moved by keyboard,
    // which Qt says only after Tab and forgets when the window is activated. Space and Enter press
    // the focused button at any time, so the mark is always on: a digit or a root moves the focus
    // to "√" just as visibly.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) {
        setAttribute(Qt::WA_KeyboardFocusChange);
    }
    return QWidget::event(event);
}

void Form1::createLabel() {
    label1_ = new DisplayLabel(DisplayText(), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(PixelRect(kLabel1Rect));
    label1_->setFont(WindowFont(kDisplayFont));
    label1_->setTextFormat(Qt::PlainText);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FillBackground(*label1_, kDisplayColour);
    SetTextColour(*label1_, kDisplayTextColour);
    tooltip_ = new DisplayTooltip(DisplayText(), label1_);
    label1_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& where) { showContextMenu(label1_->mapToGlobal(where)); });
}

void Form1::createButtons() {
    auto* router = new KeyRouter(this, [this](const KeyCommand& command) { run(command); });
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        const ButtonRow& row = kButtons[index];
        auto* button = new CommandButton(QString::fromUtf16(row.caption), this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setGeometry(PixelRect(row.rect));
        button->setFont(WindowFont(row.font));
        button->setAccessibleName(QString::fromUtf16(row.accessibleName));
        // A plain push button: Enter is its own press, not the window's default action.
        button->setAutoDefault(false);
        const int number = static_cast<int>(index) + 1;
        connect(button, &QPushButton::clicked, this, [this, number] { pressCommand(number); });
        router->watch(button);
        commands_[index] = button;
    }
    // Created in table order, the buttons already tab in that order; stated here all the same.
    for (std::size_t index = 1; index < commands_.size(); ++index) {
        setTabOrder(commands_[index - 1], commands_[index]);
    }
    commands_.front()->setFocus();
}

void Form1::load() {
    Load();
    label1_->refresh(false);
}

void Form1::pressCommand(int number) {
    showOutcome(Press(number));
}

void Form1::run(const KeyCommand& command) {
    switch (command.kind) {
    case KeyCommandKind::PressButton:
        pressCommand(command.button);
        break;
    case KeyCommandKind::Copy:
        copy();
        break;
    case KeyCommandKind::Paste:
        paste();
        break;
    case KeyCommandKind::ShowContextMenu:
        showContextMenu(label1_->mapToGlobal(label1_->rect().center()));
        break;
    default:
        break;
    }
}

void Form1::copy() {
    // A copy that did not reach the clipboard would leave an older number there to be pasted
    // elsewhere.
    if (!CopyToClipboard(label1_->wholeText())) {
        alert_();
    }
}

void Form1::paste() {
    const auto clipboard = ClipboardText(kMaxPasteCharacters);
    const auto outcome = clipboard ? Paste(Utf16(*clipboard)) : std::nullopt;
    if (outcome) {
        showOutcome(*outcome);
    } else {
        alert_();
    }
}

void Form1::showContextMenu(const QPoint& where) {
    QMenu menu(this);
    connect(menu.addAction(QString::fromUtf16(kCopyCaption)), &QAction::triggered, this,
            [this] { copy(); });
    QAction* pasteAction = menu.addAction(QString::fromUtf16(kPasteCaption));
    // Only whether text is offered: the text itself may be long, or slow to come from the
    // program that holds it, and the menu opens at once. A paste that is refused sounds the alert.
    pasteAction->setEnabled(ClipboardOffersText());
    connect(pasteAction, &QAction::triggered, this, [this] { paste(); });
    menu.exec(where);
}

void Form1::showOutcome(const PressOutcome& outcome) {
    // Asked before the focus moves, which hides any tooltip.
    const bool tooltipShown = tooltip_->Shows();
    // The focus moves first: a screen reader speaks the button that took it, then the new
    // display, and the display, heard last, is not cut short.
    if (outcome.focus == FocusToRoot::Yes) {
        commands_.back()->setFocus(Qt::OtherFocusReason);
    }
    label1_->refresh(outcome.announce);
    if (tooltipShown) {
        tooltip_->ShowAgain();
    }
}

} // namespace quelmira
