#include "window/web/layout_json.h"

#include "window/control_table.h"
#include "window/keystroke.h"
#include "window/web/json_writer.h"
#include "window/window_colours.h"

#include <cmath>
#include <utility>

namespace quelmira {
namespace {

constexpr int kTwipsPerPoint = 20;

// The names the page knows the key rules' values by.
constexpr std::pair<const char*, NamedKey> kNamedKeys[] = {
    {"Other", NamedKey::Other},     {"Enter", NamedKey::Enter},
    {"Space", NamedKey::Space},     {"KeypadDecimal", NamedKey::KeypadDecimal},
    {"Insert", NamedKey::Insert},   {"LetterC", NamedKey::LetterC},
    {"LetterV", NamedKey::LetterV}, {"F10", NamedKey::F10},
    {"Menu", NamedKey::Menu},
};

constexpr std::pair<const char*, KeyCommandKind> kCommandKinds[] = {
    {"None", KeyCommandKind::None},
    {"PressButton", KeyCommandKind::PressButton},
    {"PressFocused", KeyCommandKind::PressFocused},
    {"Swallow", KeyCommandKind::Swallow},
    {"Copy", KeyCommandKind::Copy},
    {"Paste", KeyCommandKind::Paste},
    {"ShowContextMenu", KeyCommandKind::ShowContextMenu},
};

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

template <typename Value, std::size_t Count>
void WriteNames(JsonWriter& json, const std::pair<const char*, Value> (&names)[Count]) {
    json.OpenObject();
    for (const auto& [name, value] : names) {
        json.Key(name);
        json.Number(static_cast<long long>(value));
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
    WriteNames(json, kNamedKeys);
    json.Key("commands");
    WriteNames(json, kCommandKinds);
    json.CloseObject();
    return json.Text();
}

} // namespace quelmira
