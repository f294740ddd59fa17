#include "window/web/layout_json.h"

#include "window/control_table.h"
#include "window/keystroke.h"
#include "window/web/json_writer.h"

namespace quelmira {
namespace {

// The names the page knows the key rules' values by. The switches have no default, so that a
// value added to either enum without a name here is a warning (-Wswitch), an error in CI; past the
// last value there is no name.
constexpr const char* NameOf(NamedKey key) {
    switch (key) {
    case NamedKey::Other:
        return "Other";
    case NamedKey::Enter:
        return "Enter";
    case NamedKey::Space:
        return "Space";
    case NamedKey::KeypadDecimal:
        return "KeypadDecimal";
    case NamedKey::Insert:
        return "Insert";
    case NamedKey::LetterC:
        return "LetterC";
    case NamedKey::LetterV:
        return "LetterV";
    case NamedKey::F10:
        return "F10";
    case NamedKey::Menu:
        return "Menu";
    }
    return nullptr;
}

constexpr const char* NameOf(KeyCommandKind kind) {
    switch (kind) {
    case KeyCommandKind::None:
        return "None";
    case KeyCommandKind::PressButton:
        return "PressButton";
    case KeyCommandKind::PressFocused:
        return "PressFocused";
    case KeyCommandKind::Swallow:
        return "Swallow";
    case KeyCommandKind::Copy:
        return "Copy";
    case KeyCommandKind::Paste:
        return "Paste";
    case KeyCommandKind::ShowContextMenu:
        return "ShowContextMenu";
    }
    return nullptr;
}

// Every value of Enum, whose values count up from 0, by its name.
template <typename Enum> void WriteNames(JsonWriter& json) {
    json.OpenObject();
    for (int value = 0;; ++value) {
        const char* name = NameOf(static_cast<Enum>(value));
        if (name == nullptr) {
            break;
        }
        json.Key(name);
        json.Number(value);
    }
    json.CloseObject();
}

} // namespace

std::u16string LayoutJson() {
    JsonWriter json;
    json.OpenObject();
    json.Key("rootButton");
    json.Number(kRootButton);
    json.Key("menu");
    json.OpenObject();
    json.Key("copy");
    json.String(std::u16string_view(kCopyCaption));
    json.Key("paste");
    json.String(std::u16string_view(kPasteCaption));
    json.CloseObject();
    json.Key("keys");
    WriteNames<NamedKey>(json);
    json.Key("commands");
    WriteNames<KeyCommandKind>(json);
    json.CloseObject();
    return json.Text();
}

} // namespace quelmira
