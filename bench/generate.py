#!/usr/bin/env python3
"""Writes input files (GBK) of a given size for the benchmarks.

Kinds:
  coord     framed total-station data: the coordinate stream, a header field, then
            "+name_xN_yN_zN_" per point
  measured  framed total-station data: the record stream of measured coordinates: station
            records, point records with a 27-digit coordinate field and a code, note records,
            each closed by "," and a short sequence piece before the next "_"
  cass      a CASS file: "name,code,Y,X,H" lines, metres with three decimals
  control   a control-point file: "name,X,Y,H" lines

Framed data is cut into lines of 128 data characters, each framed as the instrument frames them:
STX, the data, a block digit, a three-digit check value, ETX, CR LF. The last block is padded
with blanks. About one point in six has a Chinese name or code.

usage: generate.py KIND MEGABYTES OUTPUT
"""

import random
import sys

DATA_PER_LINE = 128
CHINESE_NAMES = ["房角", "电杆", "路灯", "树", "井盖", "控制点", "界址点", "坎上", "坎下", "水准点"]
CODES = ["TREE", "ROAD", "HOUSE", "1", "5", "GCP", "树", "房", "路边", "电线杆"]


class Framer:
    """Cuts a data stream into framed lines and writes them GBK-encoded."""

    def __init__(self, out):
        self.out = out
        self.carry = ""
        self.block = 0
        self.written = 0

    def feed(self, stream):
        text = self.carry + stream
        whole = len(text) - len(text) % DATA_PER_LINE
        self._write(text[:whole])
        self.carry = text[whole:]

    def finish(self):
        if self.carry:
            self._write(self.carry.ljust(DATA_PER_LINE))
            self.carry = ""

    def _write(self, text):
        lines = []
        for i in range(0, len(text), DATA_PER_LINE):
            data = text[i:i + DATA_PER_LINE].encode("gbk")
            digit = str(self.block)
            check = (sum(data) + ord(digit)) % 256  # readers never check it
            lines.append(b"\x02" + data + f"{digit}{check:03d}\x03\r\n".encode("ascii"))
            self.block = (self.block + 1) % 10
        chunk = b"".join(lines)
        self.out.write(chunk)
        self.written += len(chunk)


def point_name(rng, n):
    if rng.random() < 1 / 6:
        return f"{rng.choice(CHINESE_NAMES)}{n % 1000}"
    return str(1000 + n)


def millimetres(rng):
    x = rng.randint(3_400_000, 3_500_000)
    y = rng.randint(500_000, 560_000)
    h = rng.randint(-2_000, 90_000)
    return x, y, h


def points(rng, start, count, text):
    """The texts of count points from start on, each text(rng, name, x, y, h) in millimetres."""
    parts = []
    for n in range(start, start + count):
        x, y, h = millimetres(rng)
        parts.append(text(rng, point_name(rng, n), x, y, h))
    return "".join(parts)


def metres(millimetre):
    return f"{millimetre / 1000:.3f}"


def coord_point(rng, name, x, y, h):
    return f"+{name}_ x{x}_ y{y}_ z{h}_"


def coord_points(rng, start, count):
    return points(rng, start, count, coord_point)


def cass_line(rng, name, x, y, h):
    code = rng.choice(CODES) if rng.random() < 0.5 else ""
    return f"{name},{code},{metres(y)},{metres(x)},{metres(h)}\r\n"


def control_line(rng, name, x, y, h):
    return f"{name},{metres(x)},{metres(y)},{metres(h)}\r\n"


def group9(value):
    return f"{value:09d}" if value >= 0 else f"-{-value:08d}"


def measured_records(rng, start, count):
    parts = []
    for n in range(start, start + count):
        seq = f"{n % 100:02d}"
        roll = rng.random()
        if roll < 0.04:
            station, target = f"K{n % 50}", f"K{(n + 1) % 50}"
            parts.append(f"+{station}_){rng.randint(1200, 1700) / 1000:.3f}_+{target}_0,{seq}_")
        elif roll < 0.06:
            parts.append(f"<NOTE{n}_0,{seq}_")
        else:
            x, y, h = millimetres(rng)
            code = rng.choice(CODES) if rng.random() < 0.9 else ""
            lead = f"A{n % 10}_'" if roll < 0.1 else "+"
            coords = f"c {group9(x)}{group9(y)}{group9(h)}"
            parts.append(f"{lead}{point_name(rng, n)}_{coords}_+{code}_0,{seq}_")
    return "".join(parts)


def generate(kind, megabytes, path):
    target = int(megabytes * (1 << 20))
    rng = random.Random(f"{kind}-{megabytes}")
    batch = 2_000
    if kind in ("cass", "control"):
        line = cass_line if kind == "cass" else control_line
        with open(path, "wb") as out:
            n = 0
            while out.tell() < target:
                out.write(points(rng, n, batch, line).encode("gbk"))
                n += batch
        return
    with open(path, "wb") as out:
        framer = Framer(out)
        n = 0
        if kind == "coord":
            framer.feed("COORD_")
            make = coord_points
        else:
            make = measured_records
        while framer.written < target:
            framer.feed(make(rng, n, batch))
            n += batch
        framer.finish()


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("coord", "measured", "cass", "control"):
        sys.exit(__doc__)
    generate(sys.argv[1], float(sys.argv[2]), sys.argv[3])


if __name__ == "__main__":
    main()
