#!/usr/bin/env python3
"""Writes inputs for the raw-observation and detail-point benchmarks.

  raw MEGABYTES OUTPUT.LX5
      framed total-station raw observations (GBK): a station record ")" with instrument height
      and orientation point about every 20 observations, observations with a measurement field
      "c <SD>m<V>+<HA>d<HD>t", a code and a target height, now and then a note record "<".
  ys OBSERVATIONS CONTROL_POINTS OUTPUT.YS OUTPUT.KZD
      a YS text of OBSERVATIONS lines whose stations and orientation points are drawn at random
      from a control-point file of CONTROL_POINTS points, so every lookup succeeds.

About one name in six is Chinese.
"""

import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from generate import Framer  # noqa: E402  the one framer of the benchmarks

CHINESE = ["房角", "电杆", "路灯", "树", "井盖", "坎上", "坎下"]
CODES = ["TREE", "ROAD", "HOUSE", "1", "5", "树", "房", "路边", ""]


def name(rng, n):
    return f"{rng.choice(CHINESE)}{n % 1000}" if rng.random() < 1 / 6 else str(1000 + n)


def control_name(i):
    return f"控{i}" if i % 6 == 0 else f"K{i}"


def packed_angle(rng, max_degrees):
    return f"{rng.randrange(max_degrees):03d}{rng.randrange(60):02d}{rng.randrange(60):02d}"


def raw_records(rng, start, count):
    parts = []
    for n in range(start, start + count):
        seq = f"{n % 100:02d}"
        roll = rng.random()
        if roll < 0.05:
            station, target = control_name(n % 500), control_name((n + 7) % 500)
            height = rng.randint(1200, 1700) / 1000
            parts.append(f"+{station}_)ST_h{height:.3f}_+{target}_,{seq}_")
        elif roll < 0.06:
            parts.append(f"<NOTE{n}_x_,{seq}_")
        else:
            sd = rng.randint(1_000, 800_000)
            hd = sd - rng.randint(0, 999)
            measurement = f"c {sd:07d}m{packed_angle(rng, 180)}+{packed_angle(rng, 360)}d{hd:07d}t"
            target = rng.randint(1000, 2500) / 1000
            parts.append(f"+{name(rng, n)}_{measurement}_+{rng.choice(CODES)}_{target:.3f}_,{seq}_")
    return "".join(parts)


def write_raw(megabytes, path):
    target = int(megabytes * (1 << 20))
    rng = random.Random(f"raw-{megabytes}")
    with open(path, "wb") as out:
        framer = Framer(out)
        n = 0
        while framer.written < target:
            framer.feed(raw_records(rng, n, 2_000))
            n += 2_000
        framer.finish()


def write_ys(observations, control_points, ys_path, kzd_path):
    rng = random.Random(f"ys-{observations}-{control_points}")
    with open(kzd_path, "wb") as kzd:
        lines = []
        for i in range(control_points):
            x = rng.randint(3_400_000, 3_500_000) / 1000
            y = rng.randint(500_000, 560_000) / 1000
            h = rng.randint(-2_000, 90_000) / 1000
            lines.append(f"{control_name(i)},{x:.3f},{y:.3f},{h:.3f}\r\n")
        kzd.write("".join(lines).encode("gbk"))
    with open(ys_path, "wb") as ys:
        for start in range(0, observations, 10_000):
            lines = []
            for n in range(start, min(start + 10_000, observations)):
                station = rng.randrange(control_points)
                orientation = (station + 1 + rng.randrange(control_points - 1)) % control_points
                ha = f"{rng.randrange(360)}.{rng.randrange(60):02d}{rng.randrange(60):02d}"
                v = f"{rng.randrange(60, 120)}.{rng.randrange(60):02d}{rng.randrange(60):02d}"
                sd = rng.randint(1_000, 800_000) / 1000
                lines.append(f"{name(rng, n)},{rng.choice(CODES)},{ha},{v},{sd:.3f},1.500,"
                             f"{rng.randint(1000, 2500) / 1000:.3f},{control_name(station)},"
                             f"{control_name(orientation)}\r\n")
            ys.write("".join(lines).encode("gbk"))


def main():
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == "raw":
        write_raw(float(args[1]), args[2])
    elif len(args) == 5 and args[0] == "ys":
        write_ys(int(args[1]), int(args[2]), args[3], args[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
