// Seeded random sequences of clicks and keys, sent to the real window as a mouse and a keyboard
// send them, against WindowModel: after every action the display and the focus must agree.
// QUELMIRA_MODEL_SEED=N runs the one sequence of seed N, as a failure names it.
#include "tests/model/model_actions.h"
#include "window_test_support.h"

#include <optional>

using namespace quelmira::test;

namespace {

std::pair<Qt::Key, Qt::KeyboardModifiers> QtKey(ActionKey key) {
    switch (key) {
    case ActionKey::Return:
        return {Qt::Key_Return, Qt::NoModifier};
    case ActionKey::KeypadEnter:
        return {Qt::Key_Enter, Qt::KeypadModifier};
    case ActionKey::Space:
        return {Qt::Key_Space, Qt::NoModifier};
    case ActionKey::Tab:
        return {Qt::Key_Tab, Qt::NoModifier};
    case ActionKey::ShiftTab:
        return {Qt::Key_Backtab, Qt::ShiftModifier};
    case ActionKey::None:
        break;
    }
    return {Qt::Key_unknown, Qt::NoModifier};
}

void ApplyToWindow(const quelmira::Form1& form, const Action& action) {
    switch (action.kind->effect) {
    case Effect::Type:
        QTest::keyClick(form.windowHandle(), action.character());
        break;
    case Effect::Click:
        QTest::mouseClick(Button(form, QString::fromStdString(ButtonName(action.choice))),
                          Qt::LeftButton);
        break;
    default: {
        const auto [key, modifiers] = QtKey(action.kind->key);
        QTest::keyClick(form.windowHandle(), key, modifiers);
    }
    }
}

// What differs between the window and the model, or nothing.
std::optional<QString> Difference(const quelmira::Form1& form, const WindowModel& model) {
    const QString expected = QString::fromStdString(model.text());
    const QString expectedFocus = QString::fromStdString(ButtonName(model.focus()));
    const QString display = DisplayText(form);
    const QString shown = Label1(form)->text();
    const QString focus = FocusName();
    if (display == expected && shown == expected && focus == expectedFocus) {
        return std::nullopt;
    }
    return QStringLiteral("expected display \"%1\" and focus %2, got display \"%3\" (label \"%4\")"
                          " and focus %5")
        .arg(expected, expectedFocus, display, shown, focus);
}

// Runs one sequence; a failure names the seed and every action up to the one that went wrong.
std::optional<QString> RunSequence(std::uint32_t seed) {
    const std::unique_ptr<quelmira::Form1> form = StartForm1();
    if (!form) {
        return QStringLiteral("seed %1: the window did not become active").arg(seed);
    }
    WindowModel model;
    ActionSource source(seed);
    QStringList done;
    for (int step = 0; step < kActionsPerSequence; ++step) {
        const Action action = source.next();
        done << QString::fromStdString(Describe(action));
        ApplyToWindow(*form, action);
        ApplyToModel(model, action);
        if (const auto difference = Difference(*form, model)) {
            return QStringLiteral("seed %1, action %2: %3\nactions: %4")
                .arg(seed)
                .arg(step + 1)
                .arg(*difference, done.join(QStringLiteral(", ")));
        }
    }
    return std::nullopt;
}

} // namespace

class Form1ModelTest : public QObject {
    Q_OBJECT

private slots:
    void randomSequencesFollowTheModel() {
        for (const std::uint32_t seed : ModelSeeds()) {
            if (const auto failure = RunSequence(seed)) {
                QFAIL(qPrintable(*failure));
            }
        }
    }
};

QUELMIRA_WINDOW_TEST_MAIN(Form1ModelTest)
#include "form1_model_test.moc"
