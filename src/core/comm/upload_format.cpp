#include "comm/upload_format.h"

#include <bit>

namespace qlx {

namespace {

constexpr std::size_t kBlockSize = 128;
constexpr std::size_t kNameWidth = 10;

TextView AfterFirst(TextView text, char16_t c) {
  const auto at = text.find(c);
  return at == TextView::npos ? text : text.substr(at + 1);
}

}  // namespace

Message OverlongIntegerMessage() { return {u"整数不能大于6位有效数字！", u"Error"}; }

bool FormatUploadNumber(Text& number) {
  const Text copy = number;
  TextView rest = copy;
  TextView integer = NextToken(rest, '.');
  TextView fraction = NextToken(rest, '.');
  integer = Trim(AfterFirst(AfterFirst(integer, u'-'), u'+'));
  if (integer.size() > 6) {
    number = rest;
    return false;
  }
  Text digits(6 - integer.size(), u'0');
  digits += integer;
  fraction = Trim(fraction);
  Text result(1, ParseNumber(copy) < 0 ? u'-' : u'+');
  result += digits;
  if (fraction.empty()) {
    result += u"000";
  } else {
    result += fraction;
    if (fraction.size() < 3) result.append(3 - fraction.size(), u'0');
  }
  number = std::move(result);
  return true;
}

Text UploadChecksum(TextView block) {
  unsigned value = 0;
  for (char16_t unit : block) {
    const unsigned u = unit;
    value ^= u < 256 ? u : u >> (std::bit_width(u) - 8);
  }
  Text text;
  if (value < 100) text += value < 10 ? u"00" : u"0";
  AppendInt(text, value);
  return text;
}

void AppendUploadRecord(Text& stream, TextView name, Text x, Text y, Text h,
                        CommandReport& report) {
  for (Text* number : {&y, &x, &h}) {
    if (!FormatUploadNumber(*number)) report.messages.push_back(OverlongIntegerMessage());
  }
  const TextView trimmed = Trim(name);
  stream += u'+';
  stream += trimmed;
  if (trimmed.size() < kNameWidth) stream.append(kNameWidth - trimmed.size(), u' ');
  stream += u"_ x";
  stream += x;
  stream += u"_ y";
  stream += y;
  stream += u"_ z";
  stream += h;
  stream += u'_';
}

void UploadBlockWriter::SendWholeBlocks(Text& stream) {
  const std::size_t whole = stream.size() - stream.size() % kBlockSize;
  Finish(TextView(stream).substr(0, whole));
  stream.erase(0, whole);
}

void UploadBlockWriter::Finish(TextView stream) {
  while (!stream.empty()) {
    const TextView piece = stream.substr(0, kBlockSize);
    stream.remove_prefix(piece.size());
    line_.assign(1, u'\x02');
    line_ += piece;
    line_.append(kBlockSize - piece.size(), u' ');
    AppendInt(line_, digit_);
    line_ += UploadChecksum(TextView(line_).substr(1));
    line_ += u"\x03\r\n";
    out_.Append(line_);
    digit_ = (digit_ + 1) % 10;
  }
}

void BuildUploadBlocks(TextView stream, LineSink& out) { UploadBlockWriter(out).Finish(stream); }

namespace {

// Reads the points of a comma-separated file, `count` fields each, into the upload stream.
template <std::size_t count, typename Pick>
void ConvertCommaFileToUpload(TextView input, LineSink& out, Pick pick) {
  Text stream = u"_";
  UploadBlockWriter blocks(out);
  LineReader reader(Trim(input));
  while (!reader.AtEnd()) {
    TextView line = reader.NextLine();
    TextView fields[count];
    for (auto& field : fields) field = NextToken(line, ',');
    pick(fields, stream);
    blocks.SendWholeBlocks(stream);
  }
  blocks.Finish(stream);
}

}  // namespace

void ConvertCassToUpload(Text input, const CommandParams&, LineSink& out, CommandReport& report) {
  ConvertCommaFileToUpload<5>(input, out, [&](const TextView* f, Text& stream) {
    AppendUploadRecord(stream, f[0], Text(f[3]), Text(f[2]), Text(f[4]), report);
  });
}

void ConvertControlToUpload(Text input, const CommandParams&, LineSink& out,
                            CommandReport& report) {
  ConvertCommaFileToUpload<4>(input, out, [&](const TextView* f, Text& stream) {
    AppendUploadRecord(stream, f[0], Text(f[1]), Text(f[2]), Text(f[3]), report);
  });
}

}  // namespace qlx
