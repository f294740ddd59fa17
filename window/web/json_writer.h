#pragma once

#include <string>
#include <string_view>

namespace quelmira {

// Writes JSON into a UTF-16 string, the page's own string type: objects and arrays opened and
// closed in order, members and elements separated as they come.
class JsonWriter {
public:
    void OpenObject();
    void CloseObject();
    void OpenArray();
    void CloseArray();
    // The name of the next member of the open object.
    void Key(std::string_view name);
    void String(std::u16string_view text);
    void String(std::string_view ascii);
    void Number(long long value);

    const std::u16string& Text() const { return text_; }

private:
    void BeforeValue();

    std::u16string text_;
    bool first_ = true;     // nothing written yet in the open object or array
    bool afterKey_ = false; // a member's name is written, its value is next
};

} // namespace quelmira
