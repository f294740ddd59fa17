#pragma once

// A tooltip that shows while a key changes the display, shared by both windows' tests: the
// tooltip must show the new display, whether or not the key also moves the focus (which some
// toolkits take as a reason to hide any tooltip).

#include <vector>

namespace quelmira::test {

struct TooltipCase {
    const char* name;
    // Buttons clicked first (digits, '.' for the point, as in the table of pastes), which also
    // give the clicked button the focus; then keys typed (digits, '.', '\b' for "√").
    const char* clicksBefore;
    const char* typedBefore;
    // What the tooltip shows on hovering the display, then the key typed while it shows, and
    // what it shows after.
    const char* hovered;
    const char* typedWhileShown;
    const char* shownAfter;
};

inline const std::vector<TooltipCase>& TooltipCases() {
    static const std::vector<TooltipCase> cases{
        {"root_with_the_focus_staying_on_the_root_button", "", "16", "16", "\b", "4"},
        {"digit_that_moves_the_focus_to_the_root_button", "1.", "", "1.", "5", "1.5"},
        {"point_that_leaves_the_focus", "", "1", "1", ".", "1."},
    };
    return cases;
}

} // namespace quelmira::test
