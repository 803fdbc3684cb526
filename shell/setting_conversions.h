#pragma once

#include <QString>

namespace quillorn {

// How stored setting texts become the values their readers need. Both
// accept blanks before and after the text.

// A signed 16-bit whole number: an optional sign and decimal digits with an
// optional fraction ("7", "-1", "+5", "2.5", ".5"). A fraction is rounded to
// the nearest whole number, halves to the even neighbour ("2.5" gives 2,
// "3.5" gives 4). Exponent forms ("1e2"), digit grouping and every other
// text throw Failure TypeMismatch; a number outside -32768..32767 after
// rounding throws Failure Overflow.
int ToWholeNumber(const QString& text);

// A truth value: "True" and "False" in any letter case; a number written as
// above (any size) is false when it is zero and true otherwise ("0" false,
// "-1", "1" and "2.5" true). Every other text throws Failure TypeMismatch.
bool ToTruthValue(const QString& text);

}  // namespace quillorn
