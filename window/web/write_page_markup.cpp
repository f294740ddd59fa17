// Writes the pieces of the page made from the control table into files, for the build to put
// them in the page:   write_page_markup TITLE BUTTONS CSS COLOUR
#include "window/web/page_markup.h"

#include <cstdio>
#include <string>

namespace {

bool Write(const char* path, const std::string& text) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: write_page_markup TITLE BUTTONS CSS COLOUR\n", stderr);
        return 2;
    }
    const bool written =
        Write(argv[1], quelmira::TitleHtml()) && Write(argv[2], quelmira::ButtonsHtml()) &&
        Write(argv[3], quelmira::Form1Css()) && Write(argv[4], quelmira::FormColour());
    if (!written) {
        std::fputs("write_page_markup: cannot write the page's pieces\n", stderr);
        return 1;
    }
    return 0;
}
