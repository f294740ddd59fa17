// A long display text shortened for hearing or reading: the leading characters and the number of
// digits, checked against texts whose digit count is known by construction.
#include "window/abbreviated_text.h"

#include <gtest/gtest.h>
#include <string>

namespace quelmira {
namespace {

constexpr TextLimit kLimit{10, 4};

TEST(AbbreviatedText, GivesTextsUpToTheLimitWhole) {
    EXPECT_EQ(AbbreviatedText("", kLimit), u"");
    EXPECT_EQ(AbbreviatedText("1.4142135", kLimit), u"1.4142135");
    EXPECT_EQ(AbbreviatedText("3.16227766", kLimit), u"3.16227766");
}

TEST(AbbreviatedText, ShortensLongerTextsToTheirLeadingCharactersAndDigitCount) {
    EXPECT_EQ(AbbreviatedText("12345678901", kLimit), u"1234… 11 桁");
    // The point is no digit.
    EXPECT_EQ(AbbreviatedText("0.000000001", kLimit), u"0.00… 10 桁");
    EXPECT_EQ(AbbreviatedText(".5000000000", kLimit), u".500… 10 桁");
}

TEST(AbbreviatedText, SpeaksAMillionDigitsInASentence) {
    std::string million;
    for (int index = 0; index < 1'000'000; ++index) {
        million += static_cast<char>('0' + (index + 1) % 10);
    }
    EXPECT_EQ(AbbreviatedText(million, kSpokenLimit),
              u"1234567890123456789012345678901234567890… 1000000 桁");
    EXPECT_EQ(AbbreviatedText(million.substr(0, kSpokenLimit.whole), kSpokenLimit).size(),
              kSpokenLimit.whole)
        << "as long as the limit is still whole";
}

} // namespace
} // namespace quelmira
