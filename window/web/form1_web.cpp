// Form1's toolkit-free half as the page calls it from JavaScript: plain C functions on a Form1Web
// that the page makes once and keeps for its whole life. Texts cross as UTF-16 in the module's
// memory: the page writes a clipboard text into Input() and reads each text the functions give
// from Output() (the display text, ASCII, straight from the entry).
#include "window/abbreviated_text.h"
#include "window/form1_core.h"
#include "window/keystroke.h"
#include "window/paste_text.h"
#include "window/shown_text.h"
#include "window/tooltip_text.h"
#include "window/web/layout_json.h"

#include <emscripten/emscripten.h>
#include <string>

namespace {

struct Form1Web {
    quelmira::Form1Core core;
    std::u16string input;  // written by the page
    std::u16string output; // read by the page until the next call that writes it
    std::string shown;     // what the label draws, read by the page likewise
};

// What a press did, as bits: 1 the focus goes to "√", 2 screen readers are told.
int OutcomeBits(const quelmira::PressOutcome& outcome) {
    return (outcome.focus == quelmira::FocusToRoot::Yes ? 1 : 0) | (outcome.announce ? 2 : 0);
}

const char16_t* Give(Form1Web& form, std::u16string text) {
    form.output = std::move(text);
    return form.output.data();
}

} // namespace

extern "C" {

// The page owns the one Form1Web it makes, from its Load to the page's end.
EMSCRIPTEN_KEEPALIVE Form1Web* quelmira_load() {
    auto* form = new Form1Web;
    form->core.Load();
    return form;
}

EMSCRIPTEN_KEEPALIVE int quelmira_press(Form1Web* form, int button) {
    return OutcomeBits(form->core.Press(button));
}

// What a key press does: the kind of KeyCommand, and its button above the lowest 8 bits.
// key is a NamedKey, character the one UTF-16 unit the key types or -1 for none, and each
// modifier 1 when held.
EMSCRIPTEN_KEEPALIVE int quelmira_command_for(int key, int character, int shift, int control,
                                              int alt, int meta) {
    quelmira::Keystroke stroke;
    stroke.key = static_cast<quelmira::NamedKey>(key);
    if (character >= 0) {
        stroke.character = static_cast<std::int16_t>(character);
    }
    stroke.modifiers = {shift != 0, control != 0, alt != 0, meta != 0};
    const quelmira::KeyCommand command = quelmira::CommandFor(stroke);
    return static_cast<int>(command.kind) | command.button << 8;
}

// Room for a text of length UTF-16 units, for the page to write before quelmira_paste; none for a
// text longer than any that pastes, which the page then need not copy in.
EMSCRIPTEN_KEEPALIVE char16_t* quelmira_input(Form1Web* form, int length) {
    if (length < 0 || static_cast<std::size_t>(length) > quelmira::kMaxPasteCharacters) {
        return nullptr;
    }
    form->input.assign(static_cast<std::size_t>(length), u'\0');
    return form->input.data();
}

// Pastes the input; -1, with nothing changed, when it holds no number Form1 takes.
EMSCRIPTEN_KEEPALIVE int quelmira_paste(Form1Web* form) {
    const auto outcome = form->core.Paste(form->input);
    form->input.clear();
    return outcome ? OutcomeBits(*outcome) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* quelmira_display(Form1Web* form) {
    return form->core.DisplayText().data();
}

EMSCRIPTEN_KEEPALIVE int quelmira_display_length(Form1Web* form) {
    return static_cast<int>(form->core.DisplayText().size());
}

// What the label draws of the display: both ends of a long text, as the arrangement shows either.
EMSCRIPTEN_KEEPALIVE const char* quelmira_shown_text(Form1Web* form) {
    form->shown = quelmira::ShownEnds(form->core.DisplayText());
    return form->shown.data();
}

// The length of the last text quelmira_shown_text gave.
EMSCRIPTEN_KEEPALIVE int quelmira_shown_length(Form1Web* form) {
    return static_cast<int>(form->shown.size());
}

EMSCRIPTEN_KEEPALIVE const char16_t* quelmira_spoken_text(Form1Web* form) {
    return Give(*form, quelmira::AbbreviatedText(form->core.DisplayText(), quelmira::kSpokenLimit));
}

EMSCRIPTEN_KEEPALIVE const char16_t* quelmira_tooltip_text(Form1Web* form) {
    return Give(*form, quelmira::TooltipText(form->core.DisplayText()));
}

EMSCRIPTEN_KEEPALIVE const char16_t* quelmira_layout(Form1Web* form) {
    return Give(*form, quelmira::LayoutJson());
}

// The length of the last text given.
EMSCRIPTEN_KEEPALIVE int quelmira_output_length(Form1Web* form) {
    return static_cast<int>(form->output.size());
}

} // extern "C"
