// Seeded random sequences of clicks and keys, sent to the real window as a mouse and a keyboard
// send them, against WindowModel: after every action the display and the focus must agree.
// QUELMIRA_MODEL_SEED=N runs the one sequence of seed N, as a failure names it.
#include "tests/model/window_model.h"
#include "window_test_support.h"

#include <optional>
#include <random>
#include <vector>

using namespace quelmira::test;

namespace {

constexpr int kSequences = 200;
constexpr int kActionsPerSequence = 60;
constexpr std::uint32_t kFirstSeed = 1;

enum class Effect { Type, PressFocused, TabForward, TabBack, Click };

// One kind of action and how often it comes up.
struct ActionKind {
    const char* name;
    unsigned weight;
    Effect effect;
    const char* characters; // Type: one of these is typed
    Qt::Key key;            // the other keys
    Qt::KeyboardModifiers modifiers;
};

const ActionKind kActionKinds[] = {
    {"type", 10, Effect::Type, "0123456789", Qt::Key_unknown, Qt::NoModifier},
    {"type", 2, Effect::Type, ".", Qt::Key_unknown, Qt::NoModifier},
    {"type", 2, Effect::Type, "\b", Qt::Key_unknown, Qt::NoModifier},
    {"type", 1, Effect::Type, "aeEqZ+-", Qt::Key_unknown, Qt::NoModifier},
    {"type", 1, Effect::Type, "\x1b", Qt::Key_unknown, Qt::NoModifier},
    {"Return", 2, Effect::PressFocused, nullptr, Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", 1, Effect::PressFocused, nullptr, Qt::Key_Enter, Qt::KeypadModifier},
    {"Space", 2, Effect::PressFocused, nullptr, Qt::Key_Space, Qt::NoModifier},
    {"Tab", 2, Effect::TabForward, nullptr, Qt::Key_Tab, Qt::NoModifier},
    {"Shift+Tab", 2, Effect::TabBack, nullptr, Qt::Key_Backtab, Qt::ShiftModifier},
    {"click", 8, Effect::Click, nullptr, Qt::Key_unknown, Qt::NoModifier},
};

struct Action {
    const ActionKind* kind;
    int choice; // the character typed or the button clicked (0 for Command1)
};

// Draws actions from a seed the same way on every platform (the standard distributions may not).
class ActionSource {
public:
    explicit ActionSource(std::uint32_t seed) : random_(seed) {}

    Action next() {
        unsigned total = 0;
        for (const ActionKind& kind : kActionKinds) {
            total += kind.weight;
        }
        unsigned pick = random_() % total;
        for (const ActionKind& kind : kActionKinds) {
            if (pick < kind.weight) {
                return {&kind, static_cast<int>(random_() % choices(kind))};
            }
            pick -= kind.weight;
        }
        return {&kActionKinds[0], 0};
    }

private:
    static unsigned choices(const ActionKind& kind) {
        switch (kind.effect) {
        case Effect::Type:
            return static_cast<unsigned>(qstrlen(kind.characters));
        case Effect::Click:
            return WindowModel::kButtons;
        default:
            return 1;
        }
    }

    std::mt19937 random_;
};

QString ButtonName(int button) {
    return QStringLiteral("Command%1").arg(button + 1);
}

QString Describe(const Action& action) {
    switch (action.kind->effect) {
    case Effect::Type: {
        const char character = action.kind->characters[action.choice];
        if (character == '\b') {
            return QStringLiteral("Backspace");
        }
        if (character == '\x1b') {
            return QStringLiteral("Escape");
        }
        return QStringLiteral("type %1").arg(QChar::fromLatin1(character));
    }
    case Effect::Click:
        return QStringLiteral("click ") + ButtonName(action.choice);
    default:
        return QString::fromLatin1(action.kind->name);
    }
}

void ApplyToWindow(const quelmira::Form1& form, const Action& action) {
    switch (action.kind->effect) {
    case Effect::Type:
        QTest::keyClick(form.windowHandle(), action.kind->characters[action.choice]);
        break;
    case Effect::Click:
        QTest::mouseClick(Button(form, ButtonName(action.choice)), Qt::LeftButton);
        break;
    default:
        QTest::keyClick(form.windowHandle(), action.kind->key, action.kind->modifiers);
    }
}

void ApplyToModel(WindowModel& model, const Action& action) {
    switch (action.kind->effect) {
    case Effect::Type:
        model.type(action.kind->characters[action.choice]);
        break;
    case Effect::PressFocused:
        model.pressFocused();
        break;
    case Effect::TabForward:
        model.tab(1);
        break;
    case Effect::TabBack:
        model.tab(-1);
        break;
    case Effect::Click:
        model.click(action.choice);
        break;
    }
}

// What differs between the window and the model, or nothing.
std::optional<QString> Difference(const quelmira::Form1& form, const WindowModel& model) {
    const QString expected = QString::fromStdString(model.text());
    const QString display = DisplayText(form);
    const QString shown = Label1(form)->text();
    const QString focus = FocusName();
    if (display == expected && shown == expected && focus == ButtonName(model.focus())) {
        return std::nullopt;
    }
    return QStringLiteral("expected display \"%1\" and focus %2, got display \"%3\" (label \"%4\")"
                          " and focus %5")
        .arg(expected, ButtonName(model.focus()), display, shown, focus);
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
        done << Describe(action);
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

std::vector<std::uint32_t> Seeds() {
    bool given = false;
    const auto seed = qEnvironmentVariable("QUELMIRA_MODEL_SEED").toUInt(&given);
    if (given) {
        return {seed};
    }
    std::vector<std::uint32_t> seeds;
    for (int index = 0; index < kSequences; ++index) {
        seeds.push_back(kFirstSeed + static_cast<std::uint32_t>(index));
    }
    return seeds;
}

} // namespace

class Form1ModelTest : public QObject {
    Q_OBJECT

private slots:
    void randomSequencesFollowTheModel() {
        for (const std::uint32_t seed : Seeds()) {
            if (const auto failure = RunSequence(seed)) {
                QFAIL(qPrintable(*failure));
            }
        }
    }
};

QUELMIRA_WINDOW_TEST_MAIN(Form1ModelTest)
#include "form1_model_test.moc"
