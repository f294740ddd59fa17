#pragma once

#include <array>

namespace quelmira {

// What a button's press does to the entry.
enum class Operation { AppendDigit, AppendPoint, ClearEntry, TakeRoot };

// A rectangle in twips, measured from the top left of the window's client area.
struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

// One button of Form1: everything that tells one button from another.
struct ButtonRow {
    const char* name;    // objectName, the control's default name
    const char* caption; // UTF-8
    TwipsRect rect;
    const char* accessibleName; // UTF-8, what a screen reader speaks
    Operation operation;
    char digit; // the ASCII digit for AppendDigit, otherwise unused
};

constexpr int kTwipsPerPixel = 15;

constexpr int Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

constexpr TwipsRect kClientArea{0, 0, 10410, 5190};
constexpr TwipsRect kLabel1Rect{120, 120, 10215, 1935};

// The buttons in tab order; Command<n> is row n - 1.
constexpr std::array<ButtonRow, 13> kButtons{{
    {"Command1", "１", {120, 2280, 1335, 1335}, "1", Operation::AppendDigit, '1'},
    {"Command2", "２", {1560, 2280, 1335, 1335}, "2", Operation::AppendDigit, '2'},
    {"Command3", "３", {3000, 2280, 1335, 1335}, "3", Operation::AppendDigit, '3'},
    {"Command4", "４", {4440, 2280, 1335, 1335}, "4", Operation::AppendDigit, '4'},
    {"Command5", "５", {5880, 2280, 1335, 1335}, "5", Operation::AppendDigit, '5'},
    {"Command6", "６", {120, 3720, 1335, 1335}, "6", Operation::AppendDigit, '6'},
    {"Command7", "７", {1560, 3720, 1335, 1335}, "7", Operation::AppendDigit, '7'},
    {"Command8", "８", {3000, 3720, 1335, 1335}, "8", Operation::AppendDigit, '8'},
    {"Command9", "９", {4440, 3720, 1335, 1335}, "9", Operation::AppendDigit, '9'},
    {"Command10", "０", {5880, 3720, 1335, 1335}, "0", Operation::AppendDigit, '0'},
    {"Command11", ".", {7440, 2280, 1335, 1335}, "小数点", Operation::AppendPoint, 0},
    {"Command12", "消", {8880, 2280, 1455, 1335}, "消去", Operation::ClearEntry, 0},
    {"Command13", "√", {7440, 3720, 2895, 1335}, "平方根", Operation::TakeRoot, 0},
}};

} // namespace quelmira
