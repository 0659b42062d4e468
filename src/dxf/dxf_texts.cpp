#include "dxf/dxf_texts.h"

#include <algorithm>

#include "worktext/gbk_codec.h"

namespace qlx {

namespace {

constexpr std::size_t kLongestLayerName = 255;

bool IsLeadByte(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return b >= 0x81 && b <= 0xFE;
}

// Calls `single` on each byte of a GBK text that is a character of its own: the second byte of a
// two-byte character may look like ASCII ("東" ends in "|", "朼" in "a").
template <typename OnByte>
void ForEachSingleByte(std::string& gbk, OnByte single) {
  for (std::size_t i = 0; i < gbk.size(); ++i) {
    if (IsLeadByte(gbk[i])) {
      ++i;
    } else {
      single(gbk[i]);
    }
  }
}

// The length in bytes of the first `characters` characters of a GBK text.
std::size_t BytesOfCharacters(const std::string& gbk, std::size_t characters) {
  std::size_t at = 0;
  for (; at < gbk.size() && characters > 0; --characters) at += IsLeadByte(gbk[at]) ? 2 : 1;
  return std::min(at, gbk.size());
}

}  // namespace

std::vector<std::string> EncodeDrawingTexts(std::span<const SurveyPoint> points,
                                            Text SurveyPoint::*field, std::size_t& unmappable) {
  // One conversion rather than one for each point: the texts are joined by LF, which is a control
  // character and so in no text, and which no GBK character contains.
  Text joined;
  for (const SurveyPoint& p : points) {
    joined += DrawnText(p.*field);
    joined += u'\n';
  }
  const Encoded encoded = EncodeGbk(joined);
  unmappable += encoded.unmappable;
  std::vector<std::string> texts;
  texts.reserve(points.size());
  std::string_view rest = encoded.bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    texts.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  return texts;
}

std::string LayerName(std::string code) {
  code.resize(BytesOfCharacters(code, kLongestLayerName));
  ForEachSingleByte(code, [](char& c) {
    if (std::string_view("<>/\\\":;?*|=,`").find(c) != std::string_view::npos) c = '_';
  });
  return code;
}

std::string LayerKey(std::string name) {
  ForEachSingleByte(name, [](char& c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  });
  return name;
}

}  // namespace qlx
