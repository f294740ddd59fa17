#!/usr/bin/env python3
"""Prints the expected roots of the beyond-double-range cases in exact_root_test.cpp.

An independent oracle: Python's decimal module takes the square root of the exact decimal value
with 2000 digits of precision (enough to see every digit of these inputs), rounds it to 15
significant digits with ties to even, and writes it with the display rules (plain for powers
-4..14, else exponent notation with two or more digits).

Written exponents beyond what decimal holds (about 10^18) are split: with the exponent 2k + r, the
root is sqrt(mantissa * 10^r) * 10^k, decimal takes the first factor and Python's integers add k.
Where both ways work, the script checks that they agree.
"""
import decimal
import re
from decimal import Decimal, getcontext, ROUND_HALF_EVEN

getcontext().prec = 2000
getcontext().Emax = decimal.MAX_EMAX
getcontext().Emin = decimal.MIN_EMIN

CASES = [
    ("1" + "0" * 400, "1 and 400 zeros"),
    ("1" + "0" * 401, "1 and 401 zeros"),
    ("." + "0" * 400 + "1", "point, 400 zeros, 1"),
    ("1" + "0" * 1000, "1 and 1000 zeros"),
    ("1E+500", "exponent beyond doubles"),
    ("2" + "0" * 400, "2 and 400 zeros"),
    ("1E-400", "tiny exponent"),
    ("4E-311", "subnormal"),
    ("2.2250738585072E-308", "just below the smallest normal"),
    ("1.79769313486232E+308", "shown max reads above doubles"),
    ("9.99999999999999E+999", "nines"),
    ("123456789012345678901234567890123456789012345678901234567890" + "0" * 300, "many digits"),
    ("1000000000000010000000000000025" + "0" * 370, "exact tie, even"),
    ("1000000000000010000000000000025" + "0" * 370 + ".000001", "tie broken by a late digit"),
    ("1000000000000030000000000000225" + "0" * 370, "exact tie, odd"),
    ("0." + "0" * 330 + "9" * 50, "long tiny run of nines"),
]


def display(value: Decimal, shift: int = 0) -> str:
    """value * 10^shift as display text."""
    if value == 0:
        return "0"
    power = value.adjusted()
    quantum = Decimal(1).scaleb(power - 14)
    rounded = value.quantize(quantum, rounding=ROUND_HALF_EVEN)
    if rounded.adjusted() != power:  # carried into a new digit
        power = rounded.adjusted()
    digits = str(rounded.scaleb(14 - power).to_integral_exact()).rstrip("0")
    power += shift
    if -4 <= power <= 14:
        if power < 0:
            return "0." + "0" * (-power - 1) + digits
        whole = digits[: power + 1].ljust(power + 1, "0")
        rest = digits[power + 1 :]
        return whole + ("." + rest if rest else "")
    text = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    return f"{text}E{'-' if power < 0 else '+'}{abs(power):02d}"


for text, name in CASES:
    mantissa = text.replace("E+", "e").replace("E", "e")
    print(f'    {{"{name}", "{text if len(text) < 40 else "..."}", "{display(Decimal(mantissa).sqrt())}"}},')

# Random mantissas of 40 digits with exponents beyond the double range, fixed seed, written in
# exponent notation so the table stays short.
import random

rng = random.Random(20261212)
print()
for _ in range(24):
    digits = str(rng.randrange(10**39, 10**40))
    power = rng.choice([1, -1]) * rng.randrange(310, 5000)
    text = f"{digits[0]}.{digits[1:]}E{power:+d}"
    print(f'    {{"{text}", "{display(Decimal(text).sqrt())}"}},')


# Written exponents of any length: around the ends of int64, where the power of the leading digit
# leaves int64, around 10^18, and far beyond any machine integer.
HUGE_EXPONENT_CASES = [
    ("1E+2000000000000000", "even, past the old clamp"),
    ("1E-1000000000000001", "odd and negative, past the old clamp"),
    ("1E+9223372036854775807", "largest int64 exponent"),
    ("1E-9223372036854775808", "lowest int64 exponent"),
    ("123E+9223372036854775807", "leading power above int64"),
    ("0.00012E-9223372036854775808", "leading power below int64"),
    ("9.9999999999999999999999E+9223372036854775807", "root carries into a new digit"),
    ("1E+1000000000000000000", "exponent 10^18"),
    ("0.001E+1000000000000000001", "the point brings it below 10^18"),
    ("1000E-1000000000000000002", "the point brings it above -10^18"),
    ("0.001E+10000000000000000000000", "a borrow through zeros"),
    ("1000E+99999999999999999999999", "a carry through nines"),
    ("1E+99999999999999999999999", "beyond uint64, odd"),
    ("1e-99999999999999999999999", "beyond uint64, negative odd"),
    ("1.234567890123456789012345678901234567891E+123456789012345678901234567890",
     "40 digits, 30-digit exponent"),
    ("16E+000000000000000000000000000000", "leading zeros of the exponent"),
    ("0.000E+99999999999999999999999", "zero times a huge power"),
    ("1E+1" + "0" * 1000, "a 1001-digit exponent"),
    ("4E-1" + "0" * 999 + "1", "a 1001-digit negative odd exponent"),
]


def split_root(text: str) -> str:
    mantissa, _, exponent = text.upper().partition("E")
    k, r = divmod(int(exponent or "0"), 2)  # floor division: r is 0 or 1
    return display(Decimal(mantissa).scaleb(r).sqrt(), k)


def direct_root(text: str):
    """The root by decimal alone, or None where the exponent is beyond decimal's range."""
    try:
        return display(Decimal(text).sqrt())
    except (decimal.Overflow, decimal.InvalidOperation, decimal.Underflow):
        return None


def cpp(text: str) -> str:
    """text as a C++ expression, with long runs of zeros written Zeros(n)."""
    parts = re.split(r"(0{20,})", text)
    pieces = [f"Zeros({len(p)})" if p.startswith("0" * 20) else f'"{p}"' for p in parts if p]
    pieces[0] = pieces[0] if pieces[0].startswith('"') else f'std::string() + {pieces[0]}'
    return " + ".join(pieces)


print()
for text, name in HUGE_EXPONENT_CASES:
    root = split_root(text)
    direct = direct_root(text)
    assert direct is None or direct == root, (text, direct, root)
    print(f'    {{"{name}", {cpp(text)}, {cpp(root)}}},')

# Random mantissas of 40 digits with exponents of 16 to 40 digits, either sign.
print()
for _ in range(12):
    digits = str(rng.randrange(10**39, 10**40))
    length = rng.randrange(16, 41)
    power = rng.choice([1, -1]) * rng.randrange(10 ** (length - 1), 10**length)
    text = f"{digits[0]}.{digits[1:]}E{power:+d}"
    root = split_root(text)
    direct = direct_root(text)
    assert direct is None or direct == root, (text, direct, root)
    print(f'    {{"{text}", "{root}"}},')
