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

// A fitted display text keeps clear of the display's sides by a hundredth of its width each, and
// is fitted to 24/25 of its width: its sides, and as much again for the rounding of its
// characters' widths at another size than they were measured at.
constexpr int kSideDenominator = 100;
constexpr int kFitNumerator = 24;
constexpr int kFitDenominator = 25;

// The display of an arrangement whose text shrinks to fit: the text at the display's end, so
// that the characters typed last stay in view when even the smallest size cuts it, and drawn as
// large as fits, from the font's size (its parent's, 1em) down to the size at which the
// arrangement's floor in ems fills the same width. How wide the text is, in ems of its font, the
// page measures and gives as --shown-ems (form1.js): the widths of characters are the font's.
std::string FittedText(const Arrangement& arrangement) {
    const std::string width =
        ShareOf("width", arrangement.display.width, arrangement.clientArea.width);
    const std::string fitted =
        "calc(" + width + " * " + Number(kFitNumerator) + " / " + Number(kFitDenominator) + ")";
    const std::string floor = "calc(" + fitted + " * 1000 / " +
                              Number(std::lround(arrangement.displayFloorEms * 1000)) + ")";
    const std::string fit = "calc(" + fitted + " / max(var(--shown-ems, 0), 1))";
    return "#Label1{display:flex;justify-content:flex-end;align-items:center;padding:0 calc(" +
           width + " / " + Number(kSideDenominator) +
           ");}\n#Label1 .shown{flex:none;font-size:clamp(" + floor + "," + fit + ",1em);}\n";
}

// The rules that place the controls of one arrangement.
std::string Placed(const Arrangement& arrangement) {
    const TwipsRect& area = arrangement.clientArea;
    const TwipsRect& display = arrangement.display;
    std::string css = "#Label1{" + Place(display, area) + "font-size:min(" +
                      FontShare(arrangement.displayFont, area) + ");}\n";
    if (arrangement.displayFloorEms > 0) {
        css += FittedText(arrangement);
    }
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

// A colour as HTML and the web app manifest write it: #rrggbb.
std::string HexColour(const Rgb& colour) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex = "#";
    for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
        hex += kHex[channel >> 4];
        hex += kHex[channel & 0xF];
    }
    return hex;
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

std::string FormColour() {
    return HexColour(kFormColour);
}

std::string Form1Css() {
    const Arrangement desktop = DesktopArrangement();
    const TwipsRect& area = desktop.clientArea;
    const std::string ratio = Number(area.width) + " / " + Number(area.height);
    // The desktop arrangement keeps its proportions, as large as the viewport allows but no
    // larger than the desktop window's own size at the browser's text size (15 twips to a pixel,
    // 16 pixels to the text size), so that zooming and a larger text enlarge it.
    std::string css =
        ":root{" + Colour("form-background", kFormBackground) +
        Colour("display-background", kDisplayBackground) + Colour("display-text", kDisplayText) +
        "--font-family:" + CssString(kFontFamily) +
        ";--stand-in-font-family:" + CssString(kStandInFontFamily) +
        ";--form-width:min(100vw,calc(100 * var(--unit-height) * " + ratio + "),calc(" +
        Number(area.width) + "rem / 240));" + "--form-height:calc(var(--form-width) * " +
        Number(area.height) + " / " + Number(area.width) + ");}\n";
    css += Placed(desktop);
    // Wider than tall on a touch screen (a phone or a tablet held sideways, whose pointer is a
    // finger): the desktop arrangement fills the screen, proportions kept, in its middle.
    css += "@media (orientation: landscape) and (pointer: coarse){\n:root{--form-width:min(100vw,"
           "calc(100 * var(--unit-height) * " +
           ratio +
           "));}\n.form{margin-top:calc((100 * var(--unit-height) - var(--form-height)) / "
           "2);}\n}\n";
    // At least as tall as wide: the upright arrangement, stretched to fill the viewport.
    css += "@media (orientation: portrait){\n:root{--form-width:100vw;--form-height:calc(100 * "
           "var(--unit-height));}\n" +
           Placed(kUprightArrangement) + "}\n";
    return css;
}

} // namespace quelmira
