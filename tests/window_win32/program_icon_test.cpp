// The icon that Windows finds in the program file: every size present, the classic 32-pixel
// image in 256 colours, and the shell able to extract it as Explorer does.
// shellapi.h needs what windows.h defines, so windows.h comes first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <gtest/gtest.h>
#include <map>

namespace {

// The layout of an RT_GROUP_ICON resource (the directory of the icon's images).
#pragma pack(push, 2)
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colour_count;
    BYTE reserved;
    WORD planes;
    WORD bit_count;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

const BYTE* GroupIcon() {
    HRSRC found =
        FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (found == nullptr) {
        return nullptr;
    }
    return static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
}

TEST(ProgramIcon, HoldsEachSizeWithThe32PixelImageIn256Colours) {
    const BYTE* group = GroupIcon();
    ASSERT_NE(group, nullptr) << "no icon resource 1 in the program file";
    const auto* header = reinterpret_cast<const GroupIconHeader*>(group);
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
    std::map<int, int> bits_by_size;
    for (int i = 0; i < header->count; ++i) {
        const int size = entries[i].width == 0 ? 256 : entries[i].width;
        bits_by_size[size] = entries[i].bit_count;
        EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(entries[i].id), MAKEINTRESOURCEW(3)),
                  nullptr)
            << "image " << size << " is listed but missing"; // RT_ICON
    }
    // The title bar's and the taskbar's sizes at 100, 125, 150 and 200 per cent, Explorer's 48
    // and 256.
    EXPECT_EQ(bits_by_size,
              (std::map<int, int>{
                  {16, 32}, {20, 32}, {24, 32}, {32, 8}, {40, 32}, {48, 32}, {64, 32}, {256, 32}}));
}

TEST(ProgramIcon, ShellExtractsThe32PixelIcon) {
    wchar_t path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    const BYTE* group = GroupIcon();
    ASSERT_NE(group, nullptr);
    // The image Windows itself picks for a 32-pixel icon, decoded by the system.
    const int id =
        LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group), TRUE, 32, 32, LR_DEFAULTCOLOR);
    ASSERT_NE(id, 0);
    HRSRC image = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)); // RT_ICON
    ASSERT_NE(image, nullptr);
    HICON icon = CreateIconFromResourceEx(
        static_cast<BYTE*>(LockResource(LoadResource(nullptr, image))),
        SizeofResource(nullptr, image), TRUE, 0x00030000, 32, 32, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmMask, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);

    // What Explorer does with the program file.
    EXPECT_EQ(ExtractIconExW(path, -1, nullptr, nullptr, 0), 1u) << "one icon in the file";
    HICON large = nullptr;
    ASSERT_EQ(ExtractIconExW(path, 0, &large, nullptr, 1), 1u);
    EXPECT_NE(large, nullptr);
    DestroyIcon(large);
}

} // namespace
