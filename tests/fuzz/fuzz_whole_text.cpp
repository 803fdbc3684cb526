// Every operation on a source held whole, UTF-16 (little- or big-endian) or
// UTF-8, with typed texts of any bytes, valid UTF-8 or not:
//  - a find text whose bytes are nowhere in the source leaves the source as
//    it is written unchanged;
//  - on a UTF-8 source, the rule on bytes, the rule on tokens and (for
//    texts of clean UTF-8) the rule in pieces give the same bytes;
//  - on a UTF-16 source, decoded here once more with each lone half and the
//    odd last byte stood in for by a private-use character that nothing
//    else holds, the program's own reading writes what that text gives with
//    the stand-ins put back, and the rule on tokens gives what the rule on
//    bytes and in pieces give for it: so lone halves and odd bytes are
//    matched by nothing, paired with nothing, and stay where they were.

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "fuzz_input.h"
#include "tests/support/memory_streams.h"
#include "text_ops/byte_path.h"
#include "text_ops/operation_table.h"
#include "text_ops/token_text.h"

namespace {

using namespace quillorn;

constexpr char32_t kHalfStandIn = 0xE000;
constexpr char32_t kOddStandIn = 0xE001;
const QByteArray kHalfStandInBytes("\xEE\x80\x80");
const QByteArray kOddStandInBytes("\xEE\x80\x81");

RoleTexts<TokenText> TokensOf(const RuleBytes& t) {
  return {TokensOfBytes(t.text), TokensOfBytes(t.find), TokensOfBytes(t.replaceWith)};
}

QByteArray OnTokens(OperationId id, const TokenText& text, const RuleBytes& texts) {
  return BytesOfTokens(RowOf(id).wholeTokens(text, TokensOf(texts)));
}

QByteArray InPieces(OperationId id, const RuleBytes& texts, const QByteArray& text,
                    qsizetype piece_size) {
  testing::MemorySource source(text);
  testing::MemoryOutput output;
  TransformInPieces(id, texts, source, ReadFirstPiece(source, piece_size), output, piece_size);
  return output.content;
}

// Bytes that are valid UTF-8 throughout: texts the rules in pieces take.
bool CleanUtf8(const QByteArray& bytes) {
  const TokenText tokens = TokensOfBytes(bytes);
  for (const Token t : tokens.view())
    if (t >= token::kRawByte) return false;
  return true;
}

// A UTF-16 source decoded here, apart from the program's own decoding, as
// UTF-8 bytes with each lone half and the odd byte stood in for; nothing
// when the source or the typed texts could hold a stand-in already.
std::optional<QByteArray> StoodIn(const QByteArray& source, bool big_endian, const RuleBytes& texts,
                                  unsigned char& odd) {
  const auto* in = reinterpret_cast<const unsigned char*>(source.constData());
  auto unit = [&](qsizetype i) -> char32_t {
    return big_endian ? in[2 * i] << 8 | in[2 * i + 1] : in[2 * i] | in[2 * i + 1] << 8;
  };
  auto high = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  auto low = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  std::u32string text;
  const qsizetype units = source.size() / 2;
  for (qsizetype i = 0; i < units; ++i) {
    const char32_t u = unit(i);
    if (high(u) && i + 1 < units && low(unit(i + 1))) {
      text += 0x10000 + ((u - 0xD800) << 10) + (unit(++i) - 0xDC00);
    } else if (u == kHalfStandIn || u == kOddStandIn) {
      return std::nullopt;
    } else {
      text += high(u) || low(u) ? kHalfStandIn : u;
    }
  }
  if (source.size() % 2) {
    odd = in[source.size() - 1];
    text += kOddStandIn;
  }
  // A typed 0xEE could make a stand-in's bytes together with what follows.
  for (const QByteArray* typed : {&texts.text, &texts.find, &texts.replaceWith})
    if (typed->contains('\xEE')) return std::nullopt;
  return BytesOfTokens(TokenText(std::move(text)));
}

QByteArray PutBack(QByteArray bytes, unsigned char odd) {
  bytes.replace(kHalfStandInBytes, "?");
  bytes.replace(kOddStandInBytes, QByteArray(1, char(odd)));
  return bytes;
}

// The rule on bytes and, for texts of clean UTF-8, in pieces.
QByteArray OnBytes(OperationId id, const QByteArray& text, const RuleBytes& texts,
                   qsizetype piece_size) {
  const QByteArray whole = TransformBytes(id, text, texts);
  if (CleanUtf8(texts.text) && CleanUtf8(texts.find) && CleanUtf8(texts.replaceWith))
    FUZZ_CHECK(InPieces(id, texts, text, piece_size) == whole);
  return whole;
}

// The input: a control byte (bit 7: UTF-16, bit 6: big-endian, the rest
// the piece size), three lengths, the three typed texts of those lengths
// (text, find, replacement) and the source's bytes, which may hold any byte.
struct FuzzInput {
  unsigned char control = 0;
  RuleBytes texts;
  QByteArray body;
};

FuzzInput Split(const uint8_t* data, size_t size) {
  FuzzInput in;
  QByteArray rest(reinterpret_cast<const char*>(data), qsizetype(size));
  if (rest.size() < 4) return in;
  in.control = static_cast<unsigned char>(rest[0]);
  qsizetype lengths[3];
  for (int i = 0; i < 3; ++i) lengths[i] = static_cast<unsigned char>(rest[1 + i]) % 16;
  rest.remove(0, 4);
  for (int i = 0; i < 3; ++i) {
    QByteArray& typed = i == 0 ? in.texts.text : i == 1 ? in.texts.find : in.texts.replaceWith;
    typed = rest.left(lengths[i]);
    rest.remove(0, typed.size());
  }
  in.body = rest;
  return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzInput in = Split(data, size);
  const RuleBytes& texts = in.texts;
  const qsizetype piece_size = 1 + (in.control & 0x3F) % 7;
  const bool utf16 = in.control & 0x80;
  const bool big_endian = in.control & 0x40;
  // A UTF-16 source begins with its mark, so that any bytes after it are
  // read as UTF-16 units.
  const QByteArray source = utf16 ? (big_endian ? "\xFE\xFF" : "\xFF\xFE") + in.body : in.body;
  if (source.isEmpty() || (!utf16 && (source[0] == '\xFF' || source[0] == '\xFE'))) return 0;
  const TokenText tokens = utf16 ? DecodeUtf16Tokens(source, big_endian) : TokensOfBytes(source);
  const QByteArray written = BytesOfTokens(tokens);
  unsigned char odd = 0;
  const std::optional<QByteArray> stood_in =
      utf16 ? StoodIn(source, big_endian, texts, odd) : std::nullopt;
  if (stood_in) FUZZ_CHECK(PutBack(*stood_in, odd) == written);
  for (const OperationRow& row : OperationTable()) {
    const QByteArray result = OnTokens(row.id, tokens, texts);
    if (row.roles.find && !texts.find.isEmpty() && !written.contains(texts.find))
      FUZZ_CHECK(result == written);
    if (!utf16) {
      FUZZ_CHECK(OnBytes(row.id, source, texts, piece_size) == result);
    } else if (stood_in) {
      FUZZ_CHECK(PutBack(OnBytes(row.id, *stood_in, texts, piece_size), odd) == result);
    }
  }
  return 0;
}
