#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "worktext/text_utils.h"

namespace qlx {

enum class Parity { None, Odd, Even };
enum class StopBits { One, Two };

// The line parameters of a transfer. The port is COM1..COM5 as 0..4; what device stands behind
// it is the front end's business.
struct LineSettings {
  int port = 0;
  std::uint32_t baud = 9600;
  int dataBits = 8;
  Parity parity = Parity::None;
  StopBits stopBits = StopBits::One;
};

// The port settings dialog's five radio groups, each the index of the chosen button (-1: none),
// in the order of their entries in the "Comm" section of the settings store.
struct CommIndices {
  int comm = 0;
  int boTeLv = 3;
  int jiOu = 2;
  int shuJuWei = 0;
  int tingZhiWei = 0;
};

inline constexpr std::array<std::u16string_view, 5> kCommEntries = {u"Comm", u"BoTeLv", u"JiOu",
                                                                    u"ShuJuWei", u"TingZhiWei"};
inline constexpr std::array<std::uint32_t, 5> kDialogBauds = {1200, 2400, 4800, 9600, 19200};

std::array<int, 5> AsArray(const CommIndices& indices);
CommIndices FromArray(const std::array<int, 5>& values);

// A stored entry as the dialog reads it: the number it starts with, truncated toward zero; text
// that does not start with a number reads as 0, and a number beyond any index as -1.
int CommIndexFromText(TextView stored);

// The dialog's choice applied to the settings of the last transfer: a port, baud or parity index
// outside its group keeps what the settings held; data and stop bits take any other index as the
// second button.
LineSettings ApplyCommIndices(LineSettings current, const CommIndices& indices);

// Bits on the line for one character: start bit, data bits, parity bit, stop bits.
int BitsPerCharacter(const LineSettings& settings);

}  // namespace qlx
