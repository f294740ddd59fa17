// Roots of entries beyond the double range. The expected texts come from
// exact_root_table.py (Python's decimal module), not from this code.
#include "entry/number_text.h"

#include <gtest/gtest.h>
#include <string>

namespace quelmira {
namespace {

std::string Zeros(std::size_t count) {
    return std::string(count, '0');
}

// Each row pairs a text no double can hold (too large, too small or too long) with the root
// RootText must show to 15 significant digits. The tie rows check rounding at the 16th digit: the
// odd tie's root is exactly 1.000000000000015E+200, and since the kept digit 1 is odd it rounds up
// to 1.00000000000002E+200, while the even tie stays at 1E+200. Any nonzero digit after the tie
// breaks it upward.
TEST(ExactRoot, EntriesBeyondDoubles) {
    const struct {
        const char* name;
        std::string text;
        const char* root;
    } cases[] = {
        {"1 and 400 zeros", "1" + Zeros(400), "1E+200"},
        {"1 and 401 zeros", "1" + Zeros(401), "3.16227766016838E+200"},
        {"point, 400 zeros, 1", "." + Zeros(400) + "1", "3.16227766016838E-201"},
        {"1 and 1000 zeros", "1" + Zeros(1000), "1E+500"},
        {"exponent beyond doubles", "1E+500", "1E+250"},
        {"2 and 400 zeros", "2" + Zeros(400), "1.4142135623731E+200"},
        {"tiny exponent", "1E-400", "1E-200"},
        {"subnormal", "4E-311", "6.32455532033676E-156"},
        {"just below the smallest normal", "2.2250738585072E-308", "1.49166814624004E-154"},
        {"shown max reads above doubles", "1.79769313486232E+308", "1.34078079299426E+154"},
        {"nines", "9.99999999999999E+999", "9.99999999999999E+499"},
        {"many digits", "123456789012345678901234567890123456789012345678901234567890" + Zeros(300),
         "3.51364182882014E+179"},
        // (1.000000000000005E+200)^2 exactly: the root is a tie at the 16th digit.
        {"exact tie, even", "1000000000000010000000000000025" + Zeros(370), "1E+200"},
        {"tie broken by a late digit", "1000000000000010000000000000025" + Zeros(370) + ".000001",
         "1.00000000000001E+200"},
        {"exact tie, odd", "1000000000000030000000000000225" + Zeros(370), "1.00000000000002E+200"},
        {"long tiny run of nines", "0." + Zeros(330) + std::string(50, '9'), "1E-165"},
    };
    // The row's name goes into the failure message, so a failing case can be told apart without
    // printing texts hundreds of digits long.
    for (const auto& [name, text, root] : cases) {
        EXPECT_EQ(RootText(text), root) << name;
    }
}

// The exponents have both signs and both parities, so halving them is tried on odd values too. For
// example, 9.7276...E+991 has the same value as 97.276...E+990, whose root is about 9.86E+495.
TEST(ExactRoot, RandomFortyDigitMantissas) {
    const struct {
        const char* text;
        const char* root;
    } cases[] = {
        {"2.117700833722374889831420224337722349623E+4300", "1.45523222673303E+2150"},
        {"9.727677299282103442016695116970734793300E+991", "9.86289881286537E+495"},
        {"3.539984848292233046651472301964092471039E-3393", "5.94977717926666E-1697"},
        {"5.596904309039962683366399340576314313082E-3859", "7.48124609208918E-1930"},
        {"4.175564081749184381989326991734032466706E+1054", "2.04341970278971E+527"},
        {"9.357087467871874535922396626292263193077E+851", "9.67320395105566E+425"},
        {"2.678181903761340415097716852327373531590E+2267", "5.17511536466709E+1133"},
        {"2.025004107211188634452554681982072409779E-1265", "4.50000456356567E-633"},
        {"7.805353679188756340430077867420974911555E-4485", "8.83479127041989E-2243"},
        {"4.789588540322833536243997870452901722741E+2510", "2.18851286044264E+1255"},
        {"5.901334778252852200855993611211908996045E+2033", "7.68201456536816E+1016"},
        {"1.934594568396592181408239296508006770138E+3279", "4.3984026286785E+1639"},
        {"3.816268012026012333678622523060734156795E-2499", "6.17759501102655E-1250"},
        {"3.507941121849153790536569907282740428062E-1764", "1.87294984499029E-882"},
        {"1.788582222929925421797318310555234365300E-2020", "1.33737886289934E-1010"},
        {"5.196202407969206758135803039142418525118E-2298", "2.27951802097926E-1149"},
        {"3.147773554413432549450087013913454028554E+2249", "5.61050225417781E+1124"},
        {"9.333896152939228005858287843038612354889E-2296", "3.05514257489552E-1148"},
        {"4.718665254393739213435603160352866772066E+2658", "2.17224889328864E+1329"},
        {"8.229132023343995152750466236445870730286E-4719", "9.07145634578263E-2360"},
        {"3.892205526453993286705441841280276154314E+2682", "1.972867336253E+1341"},
        {"3.582737401763074242415490063837701841971E+2120", "1.89281203550777E+1060"},
        {"5.026446483170497547765008827789495976265E-4605", "7.08974363652911E-2303"},
        {"5.503421993909660836350498247815477299874E+4738", "2.34593733801857E+2369"},
    };
    for (const auto& [text, root] : cases) {
        // The entry text itself is the message here, since these rows carry no names.
        EXPECT_EQ(RootText(text), root) << text;
    }
}

// Whatever the program shows must read back on the next root: follow chains of roots from huge
// and tiny entries until they settle (at 1 from above; just below 1 from below, where the
// rounded root of 0.999999999999999 is itself).
TEST(ExactRoot, ShownResultsReadBackDownToOne) {
    // The chains start from a 5001-digit power of ten, from a fraction with 5000 zeros after the
    // point, and from an entry already written in exponent notation.
    for (const std::string& start :
         {"1" + Zeros(5000), "." + Zeros(5000) + "7", std::string("3E+999")}) {
        std::string shown = start;
        // Each root is taken of the previous shown text, not of a kept number, so every step also
        // checks that RootText reads its own output, exponent notation included.
        std::string next = RootText(shown);
        // The chain stops once a root equals its input. The step bound keeps a chain that never
        // settles from looping forever; that case then fails at the final check.
        for (int step = 0; step < 64 && next != shown; ++step) {
            // The roots of positive entries only move toward 1, so a shown 0 means a tiny value
            // was lost along the way.
            ASSERT_NE(next, "0") << "from " << shown;
            // Only the characters a display text can hold may appear, so the next RootText call
            // reads the text as the number it shows.
            ASSERT_EQ(next.find_first_not_of("0123456789.E+-"), std::string::npos) << next;
            shown = next;
            next = RootText(shown);
        }
        // From above the chain ends at 1, whose root is itself. From below it ends at the largest
        // 15-digit value under 1.
        EXPECT_TRUE(shown == "1" || shown == "0.999999999999999") << shown;
    }
}

// Entries this long must still give an exact root in reasonable time, so the work cannot be
// digit-by-digit on a square-sized number.
TEST(ExactRoot, MillionDigitEntry) {
    // (10^1000000 - 1) / 9: its root is 10^500000 / 3 to 15 digits.
    EXPECT_EQ(RootText(std::string(1'000'000, '1')), "3.33333333333333E+499999");
    // This is 4E-1000000. Its exponent is even, so halving it is exact: the root of 4 is 2 and the
    // exponent becomes -500000.
    EXPECT_EQ(RootText("." + std::string(999'999, '0') + "4"), "2E-500000");
}

} // namespace
} // namespace quelmira
