#!/usr/bin/env python3
"""Prints the expected roots of the beyond-double-range cases in exact_root_test.cpp.

An independent oracle: Python's decimal module takes the square root of the exact decimal value
with 2000 digits of precision (enough to see every digit of these inputs), rounds it to 15 significant digits with ties to even, and writes it
with the display rules (plain for powers -4..14, else exponent notation with two or more digits).
"""
from decimal import Decimal, getcontext, ROUND_HALF_EVEN

getcontext().prec = 2000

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


def display(value: Decimal) -> str:
    power = value.adjusted()
    quantum = Decimal(1).scaleb(power - 14)
    rounded = value.quantize(quantum, rounding=ROUND_HALF_EVEN)
    if rounded.adjusted() != power:  # carried into a new digit
        power = rounded.adjusted()
    digits = str(rounded.scaleb(14 - power).to_integral_exact()).rstrip("0")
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
