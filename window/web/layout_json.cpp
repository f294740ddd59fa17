#include "window/web/layout_json.h"

#include "window/control_table.h"
#include "window/keystroke.h"
#include "window/web/json_writer.h"
#include "window/window_colours.h"

#include <cmath>

namespace quelmira {
namespace {

constexpr int kTwipsPerPoint = 20;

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

const char* SystemColourName(SystemColour colour) {
    switch (colour) {
    case SystemColour::Window:
        return "Window";
    case SystemColour::WindowText:
        return "WindowText";
    case SystemColour::ButtonFace:
        return "ButtonFace";
    }
    return "Window";
}

void WriteRect(JsonWriter& json, const TwipsRect& rect) {
    json.OpenObject();
    json.Key("left");
    json.Number(rect.left);
    json.Key("top");
    json.Number(rect.top);
    json.Key("width");
    json.Number(rect.width);
    json.Key("height");
    json.Number(rect.height);
    json.CloseObject();
}

void WriteFont(JsonWriter& json, const FontSetting& font) {
    json.OpenObject();
    json.Key("twips"); // the size: 20 twips make a point
    json.Number(std::lround(font.points * kTwipsPerPoint));
    json.Key("weight");
    json.Number(font.weight);
    json.CloseObject();
}

void WriteColour(JsonWriter& json, const WindowColour& colour) {
    json.OpenObject();
    json.Key("rgb");
    json.OpenArray();
    json.Number(colour.own.red);
    json.Number(colour.own.green);
    json.Number(colour.own.blue);
    json.CloseArray();
    json.Key("highContrast");
    json.String(std::string_view(SystemColourName(colour.highContrast)));
    json.CloseObject();
}

void WriteButton(JsonWriter& json, const ButtonRow& button) {
    json.OpenObject();
    json.Key("name");
    json.String(std::string_view(button.name));
    json.Key("caption");
    json.String(std::u16string_view(button.caption));
    json.Key("rect");
    WriteRect(json, button.rect);
    json.Key("spokenName");
    json.String(std::u16string_view(button.accessibleName));
    json.Key("font");
    WriteFont(json, button.font);
    json.CloseObject();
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

void WriteDisplay(JsonWriter& json) {
    json.OpenObject();
    json.Key("name");
    json.String(std::string_view("Label1"));
    json.Key("rect");
    WriteRect(json, kLabel1Rect);
    json.Key("font");
    WriteFont(json, kDisplayFont);
    json.Key("background");
    WriteColour(json, kDisplayBackground);
    json.Key("text");
    WriteColour(json, kDisplayText);
    json.CloseObject();
}

} // namespace

std::u16string LayoutJson() {
    JsonWriter json;
    json.OpenObject();
    json.Key("title");
    json.String(std::u16string_view(kWindowTitle));
    json.Key("clientArea");
    WriteRect(json, kClientArea);
    json.Key("fontFamily");
    json.String(std::u16string_view(kFontFamily));
    json.Key("standInFontFamily");
    json.String(std::u16string_view(kStandInFontFamily));
    json.Key("background");
    WriteColour(json, kFormBackground);
    json.Key("display");
    WriteDisplay(json);
    json.Key("buttons");
    json.OpenArray();
    for (const ButtonRow& button : kButtons) {
        WriteButton(json, button);
    }
    json.CloseArray();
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
