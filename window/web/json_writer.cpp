/*
 * Builds JSON text in one UTF-16 buffer as calls come. Each value first passes BeforeValue, which
 * adds a comma unless the open container is still empty or a key was just written. Closing clears
 * first_, so the next sibling gets its comma. Callers must keep opens, keys and closes in order.
 */
#include "window/web/json_writer.h"

namespace quelmira {
namespace {

constexpr char16_t kHex[] = u"0123456789abcdef";

void AppendEscaped(std::u16string& out, char16_t c) {
    if (c == u'"' || c == u'\\') {
        out += u'\\';
        out += c;
    } else if (c < 0x20) {
        out += u"\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    } else {
        out += c;
    }
}

} // namespace

void JsonWriter::BeforeValue() {
    if (!first_ && !afterKey_) {
        text_ += u',';
    }
    first_ = false;
    afterKey_ = false;
}

void JsonWriter::OpenObject() {
    BeforeValue();
    text_ += u'{';
    first_ = true;
}

void JsonWriter::CloseObject() {
    text_ += u'}';
    first_ = false;
}

void JsonWriter::OpenArray() {
    BeforeValue();
    text_ += u'[';
    first_ = true;
}

void JsonWriter::CloseArray() {
    text_ += u']';
    first_ = false;
}

void JsonWriter::Key(std::string_view name) {
    String(name);
    text_ += u':';
    afterKey_ = true;
}

void JsonWriter::String(std::u16string_view text) {
    BeforeValue();
    text_ += u'"';
    for (const char16_t c : text) {
        AppendEscaped(text_, c);
    }
    text_ += u'"';
}

void JsonWriter::String(std::string_view ascii) {
    // Each byte widens to one UTF-16 unit, so only ASCII keeps its meaning.
    String(std::u16string(ascii.begin(), ascii.end()));
}

void JsonWriter::Number(long long value) {
    BeforeValue();
    const std::string digits = std::to_string(value);
    text_.append(digits.begin(), digits.end());
}

} // namespace quelmira
