// Any sequence of presses on RootEntry keeps its invariants, checked step by step against a
// shadow model. Bytes are presses: '0'..'9' a digit, '.' the point, 'c' clear, 'r' root; any
// other byte is handed to AppendDigit, which must ignore it.
#include "entry/number_text.h"
#include "entry/root_entry.h"
#include "fuzz/display_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using quelmira::FocusToRoot;
using quelmira::RootEntry;

// What the entry must hold: the mode and point codes, the text typed since the last clear and
// the text shown after the last root.
struct Model {
    // The model uses 1 while typing and 2 after a root; every press other than a digit, a point or
    // a clear leaves it unchanged.
    std::int16_t mode = 1;
    std::int16_t point = 0;
    std::string typed;
    std::string shown;
};

// Prints the step, the entry's codes and at most 300 characters of its display, then aborts so the
// fuzzer keeps the input that failed.
[[noreturn]] void Fail(const char* what, std::size_t step, const RootEntry& entry) {
    const std::string& text = entry.DisplayText();
    std::fprintf(stderr,
                 "step %zu: %s\n  EntryMode %d, PointTyped %d, display (%zu chars) \"%.*s\"\n",
                 step, what, entry.EntryMode(), entry.PointTyped(), text.size(),
                 static_cast<int>(std::min<std::size_t>(text.size(), 300)), text.data());
    std::abort();
}

void Expect(bool holds, const char* what, std::size_t step, const RootEntry& entry) {
    if (!holds) {
        Fail(what, step, entry);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RootEntry entry;
    Model model;
    Expect(entry.StartEntry() == FocusToRoot::No, "StartEntry moved the focus", 0, entry);

    // Runs size + 1 times so the state after the last press is checked too; the break below comes
    // before data[step] would be read past the end.
    for (std::size_t step = 0; step <= size; ++step) {
        Expect(entry.EntryMode() == model.mode, "EntryMode differs from the model", step, entry);
        Expect(entry.PointTyped() == model.point, "PointTyped differs from the model", step, entry);
        // In mode 1 the display is exactly the typed text, which starts empty after construction
        // or a clear; in mode 2 it is the last root's result.
        Expect(entry.DisplayText() == (model.mode == 1 ? model.typed : model.shown),
               "the display text differs from the model", step, entry);
        if (model.mode == 1) {
            Expect(model.point == (model.typed.find('.') != std::string::npos ? 1 : 0),
                   "PointTyped does not mirror the typed point", step, entry);
        }
        if (step == size) {
            break;
        }

        const char press = static_cast<char>(data[step]);
        if (press >= '0' && press <= '9') {
            // A digit is taken only while typing, and only a taken digit moves the focus.
            const bool taken = model.mode == 1;
            const FocusToRoot focus = entry.AppendDigit(press);
            Expect((focus == FocusToRoot::Yes) == taken,
                   "a digit moved the focus other than exactly when taken", step, entry);
            if (taken) {
                model.typed.push_back(press);
            }
        } else if (press == '.') {
            Expect(entry.AppendPoint() == FocusToRoot::No, "the point moved the focus", step,
                   entry);
            // A second point, or any point after a root, changes nothing.
            if (model.mode == 1 && model.point == 0) {
                model.typed.push_back('.');
                model.point = 1;
            }
        } else if (press == 'c') {
            Expect(entry.ClearEntry() == FocusToRoot::No, "clear moved the focus", step, entry);
            // Clear returns the model to its defaults: mode 1, no point, nothing typed or shown.
            model = Model{};
        } else if (press == 'r') {
            // Copied before TakeRoot changes the display; after an earlier root this is the shown
            // result, so roots chain.
            const std::string before = entry.DisplayText();
            Expect(entry.TakeRoot() == FocusToRoot::Yes, "a root kept the focus", step, entry);
            model.mode = 2;
            model.shown = quelmira::RootText(before);
            // The result must also have the shape ReadDisplayText accepts.
            Expect(quelmira::fuzz::ReadDisplayText(entry.DisplayText()).has_value(),
                   "a root shows no display text", step, entry);
        } else {
            Expect(entry.AppendDigit(press) == FocusToRoot::No, "a non-digit moved the focus", step,
                   entry);
        }
    }
    return 0;
}
