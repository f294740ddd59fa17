// The version details that Windows reads from the program file (Explorer's Details tab, the
// installer's entry): the project's version in the fixed fields and the strings, and the
// copyright line of the licence and its holder as the publisher.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

std::vector<BYTE> VersionInfo() {
    wchar_t path[MAX_PATH];
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) {
        return {};
    }
    const DWORD size = GetFileVersionInfoSizeW(path, nullptr);
    std::vector<BYTE> info(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, info.data())) {
        return {};
    }
    return info;
}

// A string of the first language the file declares, empty when it is missing.
std::wstring VersionString(std::vector<BYTE>& info, const std::wstring& name) {
    struct Translation {
        WORD language;
        WORD code_page;
    };
    Translation* translations = nullptr;
    UINT bytes = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&translations), &bytes) ||
        bytes < sizeof(Translation)) {
        return {};
    }
    wchar_t block[64];
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations->language,
             translations->code_page);
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), (block + name).c_str(), reinterpret_cast<void**>(&value),
                        &length) ||
        length == 0) {
        return {};
    }
    return std::wstring(value, length - 1); // the length counts the terminating null
}

std::wstring Wide(const char* ascii) {
    return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii));
}

TEST(ProgramVersion, FixedFieldsHoldTheProjectVersion) {
    auto info = VersionInfo();
    ASSERT_FALSE(info.empty()) << "no version resource in the program file";
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &bytes));
    ASSERT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD high = MAKELONG(QUELMIRA_VERSION_MINOR, QUELMIRA_VERSION_MAJOR);
    const DWORD low = MAKELONG(0, QUELMIRA_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(ProgramVersion, StringsNameTheProgramItsVersionAndCopyright) {
    auto info = VersionInfo();
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(VersionString(info, L"FileVersion"), Wide(QUELMIRA_VERSION));
    EXPECT_EQ(VersionString(info, L"ProductVersion"), Wide(QUELMIRA_VERSION));
    EXPECT_EQ(VersionString(info, L"ProductName"), L"Quelmira");
    EXPECT_EQ(VersionString(info, L"FileDescription"), L"Quelmira");
    EXPECT_EQ(VersionString(info, L"LegalCopyright"), Wide(QUELMIRA_COPYRIGHT));
    EXPECT_EQ(VersionString(info, L"CompanyName"), Wide(QUELMIRA_COPYRIGHT_HOLDER))
        << "the publisher, as Task Manager shows it";
}

} // namespace
