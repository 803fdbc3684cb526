#include "shell/setting_conversions.h"

#include <QRegularExpression>
#include <optional>

#include "platform/failure.h"

namespace quillorn {

namespace {

// A decimal number as written: its sign and its digits before and after the
// point. Kept as text so that long digit strings are judged exactly.
struct DecimalText {
  bool negative = false;
  QString whole;     // digits before the point, leading zeros removed
  QString fraction;  // digits after the point
};

// [0-9] rather than \d, which would also take the digits of other scripts.
std::optional<DecimalText> ParseDecimal(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^([+-]?)(?:([0-9]+)(?:\.([0-9]*))?|\.([0-9]+))$)"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  DecimalText number;
  number.negative = match.captured(1) == QLatin1String("-");
  number.whole = match.captured(2);
  while (number.whole.startsWith(QLatin1Char('0'))) number.whole.remove(0, 1);
  number.fraction = match.hasCaptured(4) ? match.captured(4) : match.captured(3);
  return number;
}

bool IsAllZeros(const QString& digits) {
  for (const QChar digit : digits)
    if (digit != QLatin1Char('0')) return false;
  return true;
}

// Whether the fraction takes the whole part up: above one half always, at
// exactly one half only when that makes the result even.
bool RoundsUp(long whole, const QString& fraction) {
  if (fraction.isEmpty() || fraction[0] < QLatin1Char('5')) return false;
  if (fraction[0] > QLatin1Char('5') || !IsAllZeros(fraction.mid(1))) return true;
  return whole % 2 != 0;
}

}  // namespace

int ToWholeNumber(const QString& text) {
  const std::optional<DecimalText> number = ParseDecimal(text);
  if (!number) throw Failure(FailureKind::TypeMismatch);
  // Six or more digits before the point cannot fit in 16 bits.
  if (number->whole.size() > 5) throw Failure(FailureKind::Overflow);
  long value = number->whole.isEmpty() ? 0 : number->whole.toLong();
  if (RoundsUp(value, number->fraction)) ++value;
  if (number->negative) value = -value;
  if (value < -32768 || value > 32767) throw Failure(FailureKind::Overflow);
  return static_cast<int>(value);
}

bool ToTruthValue(const QString& text) {
  const QString word = text.trimmed();
  if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  const std::optional<DecimalText> number = ParseDecimal(word);
  if (!number) throw Failure(FailureKind::TypeMismatch);
  return !IsAllZeros(number->whole) || !IsAllZeros(number->fraction);
}

}  // namespace quillorn
