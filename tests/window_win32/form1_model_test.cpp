// Seeded random sequences of clicks and keys, sent to the native window through SendInput,
// against the same reference model as the Qt window's test: after every action the display
// and the focus must agree. QUELMIRA_MODEL_SEED=N runs the one sequence of seed N.
#include "form1_window.h"
#include "tests/model/model_actions.h"

#include <optional>

namespace quelmira::test {
namespace {

class Form1ModelTest : public Form1Window {
protected:
    void SetUp() override {} // a fresh window for every sequence instead

    void apply(const Action& action) {
        switch (action.kind->effect) {
        case Effect::Type:
            Type(std::string(1, action.character()));
            break;
        case Effect::Click:
            ClickCommand(action.choice + 1);
            break;
        default:
            pressKey(action.kind->key);
        }
    }

    void pressKey(ActionKey key) {
        switch (key) {
        case ActionKey::Return:
            PressKey(VK_RETURN);
            break;
        case ActionKey::KeypadEnter:
            PressKey(VK_RETURN, {}, true);
            break;
        case ActionKey::Space:
            PressKey(VK_SPACE);
            break;
        case ActionKey::Tab:
            PressKey(VK_TAB);
            break;
        case ActionKey::ShiftTab:
            PressKey(VK_TAB, {true});
            break;
        case ActionKey::None:
            break;
        }
    }

    std::optional<std::string> difference(const WindowModel& model) const {
        const std::wstring shown = Shown();
        const std::string expectedFocus = ButtonName(model.focus());
        if (Display() == model.text() &&
            shown == std::wstring(model.text().begin(), model.text().end()) &&
            FocusName() == expectedFocus) {
            return std::nullopt;
        }
        return "expected display \"" + model.text() + "\" and focus " + expectedFocus +
               ", got display \"" + Display() + "\" and focus " + FocusName();
    }

    // Runs one sequence; a failure names the seed and every action up to the one that went wrong.
    std::optional<std::string> runSequence(std::uint32_t seed) {
        Form1Window::SetUp();
        if (!form_) {
            return "seed " + std::to_string(seed) + ": no window";
        }
        WindowModel model;
        ActionSource source(seed);
        std::string done;
        for (int step = 0; step < kActionsPerSequence; ++step) {
            const Action action = source.next();
            done += (step > 0 ? ", " : "") + Describe(action);
            apply(action);
            ApplyToModel(model, action);
            if (const auto different = difference(model)) {
                return "seed " + std::to_string(seed) + ", action " + std::to_string(step + 1) +
                       ": " + *different + "\nactions: " + done;
            }
        }
        Form1Window::TearDown();
        return std::nullopt;
    }
};

TEST_F(Form1ModelTest, RandomSequencesFollowTheModel) {
    for (const std::uint32_t seed : ModelSeeds()) {
        if (const auto failure = runSequence(seed)) {
            FAIL() << *failure;
        }
    }
}

} // namespace
} // namespace quelmira::test
