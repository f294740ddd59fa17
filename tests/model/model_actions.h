#pragma once

// The random actions of the model-based window tests, the same for every window: what a user
// does (types a character, presses Return, keypad Enter or Space, tabs, clicks a button), drawn
// from a seed the same way on every platform, and what the reference model makes of each. Each
// window's test only carries an action out on its own window.
#include "tests/model/window_model.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace quelmira::test {

constexpr int kModelSequences = 200;
constexpr int kActionsPerSequence = 60;

enum class Effect { Type, PressFocused, TabForward, TabBack, Click };

// The keys of the actions that do not type a character.
enum class ActionKey { None, Return, KeypadEnter, Space, Tab, ShiftTab };

// One kind of action and how often it comes up.
struct ActionKind {
    const char* name;
    unsigned weight;
    Effect effect;
    const char* characters; // Type: one of these is typed
    ActionKey key;          // the other keys
};

inline constexpr ActionKind kActionKinds[] = {
    {"type", 10, Effect::Type, "0123456789", ActionKey::None},
    {"type", 2, Effect::Type, ".", ActionKey::None},
    {"type", 2, Effect::Type, "\b", ActionKey::None},
    {"type", 1, Effect::Type, "aeEqZ+-", ActionKey::None},
    {"type", 1, Effect::Type, "\x1b", ActionKey::None},
    {"Return", 2, Effect::PressFocused, nullptr, ActionKey::Return},
    {"keypad Enter", 1, Effect::PressFocused, nullptr, ActionKey::KeypadEnter},
    {"Space", 2, Effect::PressFocused, nullptr, ActionKey::Space},
    {"Tab", 2, Effect::TabForward, nullptr, ActionKey::Tab},
    {"Shift+Tab", 2, Effect::TabBack, nullptr, ActionKey::ShiftTab},
    {"click", 8, Effect::Click, nullptr, ActionKey::None},
};

struct Action {
    const ActionKind* kind;
    int choice; // the character typed (its index) or the button clicked (0 for Command1)

    char character() const { return kind->characters[choice]; }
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
            return static_cast<unsigned>(std::string(kind.characters).size());
        case Effect::Click:
            return WindowModel::kButtons;
        default:
            return 1;
        }
    }

    std::mt19937 random_;
};

inline std::string ButtonName(int button) {
    return "Command" + std::to_string(button + 1);
}

inline std::string Describe(const Action& action) {
    switch (action.kind->effect) {
    case Effect::Type:
        if (action.character() == '\b') {
            return "Backspace";
        }
        if (action.character() == '\x1b') {
            return "Escape";
        }
        return std::string("type ") + action.character();
    case Effect::Click:
        return "click " + ButtonName(action.choice);
    default:
        return action.kind->name;
    }
}

inline void ApplyToModel(WindowModel& model, const Action& action) {
    switch (action.kind->effect) {
    case Effect::Type:
        model.type(action.character());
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

// The seeds to run: every sequence's, or the one QUELMIRA_MODEL_SEED names, as a failure does.
inline std::vector<std::uint32_t> ModelSeeds() {
    if (const char* given = std::getenv("QUELMIRA_MODEL_SEED")) {
        return {static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10))};
    }
    std::vector<std::uint32_t> seeds;
    for (int index = 0; index < kModelSequences; ++index) {
        seeds.push_back(static_cast<std::uint32_t>(index + 1));
    }
    return seeds;
}

} // namespace quelmira::test
