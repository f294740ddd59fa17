#include "window/web/page_markup.h"

#include "window/control_table.h"
#include "window/window_colours.h"

#include <cmath>
#include <string_view>

namespace quelmira {
namespace {

// Control tables hold UTF-16; pages are UTF-8.
std::string Utf8(std::u16string_view text) {
    std::string utf8;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        if (code >= 0xD800 && code < 0xDC00 && at + 1 < text.size()) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
        }
        if (code < 0x80) {
            utf8 += static_cast<char>(code);
        } else if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | (code >> 6));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (code >> 12));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (code >> 18));
            utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

// Text as HTML writes it in an element or a quoted attribute.
std::string Escaped(std::u16string_view text) {
    std::string html;
    for (const char c : Utf8(text)) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        default:
            html += c;
        }
    }
    return html;
}

// A CSS string, every character beyond ASCII escaped, so that the style sheet reads the same
// in whatever encoding a host declares for it.
std::string CssString(std::u16string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string css = "\"";
    for (const char16_t unit : text) {
        if (unit < 0x80 && unit != u'"' && unit != u'\\') {
            css += static_cast<char>(unit);
            continue;
        }
        css += '\\';
        for (int shift = 12; shift >= 0; shift -= 4) {
            css += kHex[(unit >> shift) & 0xF];
        }
        css += ' ';
    }
    return css + "\"";
}

std::string Number(long value) {
    return std::to_string(value);
}

long Twips(const FontSetting& font) {
    return std::lround(font.points * 20);
}

// Lengths of the form, which style.css sizes as --form-width and --form-height: a share of its
// width (or height) given in twips of the arrangement's client area, as exact integers.
std::string ShareOf(std::string_view length, long twips, long whole, std::string_view less = "") {
    return "calc(var(--form-" + std::string(length) + ") * " + Number(twips) + " / " +
           Number(whole) + std::string(less) + ")";
}

std::string Percent(long twips, long whole) {
    return "calc(100% * " + Number(twips) + " / " + Number(whole) + ")";
}

std::string Place(const TwipsRect& rect, const TwipsRect& area) {
    return "left:" + Percent(rect.left, area.width) + ";top:" + Percent(rect.top, area.height) +
           ";width:" + Percent(rect.width, area.width) +
           ";height:" + Percent(rect.height, area.height) + ";";
}

// The font as the same share of the form as in the table, the smaller of the two when the form
// is stretched.
std::string FontShare(const FontSetting& font, const TwipsRect& area) {
    return ShareOf("width", Twips(font), area.width) + "," +
           ShareOf("height", Twips(font), area.height);
}

// Room that a caption leaves on each side for the border, the focus ring (3 pixels inside it) and
// a pixel clear of the ring, so that no size of the form puts the caption and the ring together.
constexpr int kRingRoom = 5;
// A caption's ink may reach beyond its em box: a bold made from a regular face (IPAGothic has no
// bold) reaches 2 % of the size further each way, "√"'s bar at the top and its end at the right.
// The caption's em box is kept within the room less that much, and a little more for rounding.
constexpr int kInkNumerator = 20;
constexpr int kInkDenominator = 21;

std::string ButtonFont(const FontSetting& font, const TwipsRect& rect, const TwipsRect& area) {
    const std::string room = " - " + Number(2 * kRingRoom) + "px";
    const std::string ink = " * " + Number(kInkNumerator) + " / " + Number(kInkDenominator) + ")";
    return "font-size:min(" + FontShare(font, area) + ",calc((" +
           ShareOf("width", rect.width, area.width, room) + ")" + ink + ",calc((" +
           ShareOf("height", rect.height, area.height, room) + ")" + ink + ");";
}

std::string RgbCss(const Rgb& colour) {
    return "rgb(" + Number(colour.red) + " " + Number(colour.green) + " " + Number(colour.blue) +
           ")";
}

std::string SystemColourCss(SystemColour colour) {
    switch (colour) {
    case SystemColour::Window:
        return "Canvas";
    case SystemColour::WindowText:
        return "CanvasText";
    case SystemColour::ButtonFace:
        return "ButtonFace";
    }
    return "Canvas";
}

std::string Colour(std::string_view name, const WindowColour& colour) {
    const std::string property = "--" + std::string(name);
    return property + ":" + RgbCss(colour.own) + ";" + property +
           "-high-contrast:" + SystemColourCss(colour.highContrast) + ";";
}

// The rules that place the controls of one arrangement.
std::string Placed(const Arrangement& arrangement) {
    const TwipsRect& area = arrangement.clientArea;
    const TwipsRect& display = arrangement.display;
    std::string css = "#Label1{" + Place(display, area) + "font-size:min(" +
                      FontShare(arrangement.displayFont, area) + ");}\n";
    // The display's tooltip opens below its left edge.
    css += ".tooltip{left:" + Percent(display.left, area.width) +
           ";top:" + Percent(display.top + display.height, area.height) + ";}\n";
    for (std::size_t index = 0; index < kButtons.size(); ++index) {
        const TwipsRect& rect = arrangement.buttons[index];
        css += "#" + std::string(kButtons[index].name) + "{" + Place(rect, area) +
               ButtonFont(arrangement.buttonFont, rect, area) + "}\n";
    }
    return css;
}

} // namespace

std::string TitleHtml() {
    return Escaped(kWindowTitle);
}

std::string ButtonsHtml() {
    std::string html;
    for (const ButtonRow& row : kButtons) {
        html += "<button type=\"button\" id=\"" + std::string(row.name) + "\" aria-label=\"" +
                Escaped(row.accessibleName) + "\"" + (html.empty() ? " autofocus" : "") + ">" +
                Escaped(row.caption) + "</button>\n";
    }
    return html;
}

std::string Form1Css() {
    const Arrangement desktop = DesktopArrangement();
    const TwipsRect& area = desktop.clientArea;
    // The desktop arrangement keeps its proportions, as large as the viewport allows but no
    // larger than the desktop window's own size at the browser's text size (15 twips to a pixel,
    // 16 pixels to the text size), so that zooming and a larger text enlarge it.
    std::string css =
        ":root{" + Colour("form-background", kFormBackground) +
        Colour("display-background", kDisplayBackground) + Colour("display-text", kDisplayText) +
        "--font-family:" + CssString(kFontFamily) +
        ";--stand-in-font-family:" + CssString(kStandInFontFamily) +
        ";--form-width:min(100vw,calc(100 * " + "var(--unit-height) * " + Number(area.width) +
        " / " + Number(area.height) + "),calc(" + Number(area.width) + "rem / 240));" +
        "--form-height:calc(var(--form-width) * " + Number(area.height) + " / " +
        Number(area.width) + ");}\n";
    css += Placed(desktop);
    // Taller than wide: the upright arrangement, stretched to fill the viewport.
    css += "@media (orientation: portrait){\n:root{--form-width:100vw;--form-height:calc(100 * "
           "var(--unit-height));}\n" +
           Placed(kUprightArrangement) + "}\n";
    return css;
}

} // namespace quelmira
