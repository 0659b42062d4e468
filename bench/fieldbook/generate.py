#!/usr/bin/env python3
"""Writes a digital level's record text (GBK, CR LF) of a levelling run for the field-book
benchmark.

  generate.py STATIONS OUTPUT.LV1

A title line and a header record in measuring mode 2, then STATIONS stations of four sightings
(back, fore, fore, back) with names TP1, TP2, ...; about one station in ten followed by an
intermediate sight, one in fifty observed again in full (its last sighting flagged E) and one in
sixty with its fore staff read again (the second fore sighting flagged I). Half way a second
header record switches to mode 4; an end record closes the run.
"""

import random
import sys


def station(rng, name, flag="0"):
    back = rng.randint(90000, 190000)
    fore = rng.randint(90000, 190000)
    back_distance = rng.randint(15000, 45000)
    fore_distance = back_distance + rng.randint(-1500, 1500)
    return [
        f"g,0,{back},{back_distance}",
        f"i,0,{fore},{fore_distance},1,0,0,{name}",
        f"j,0,{fore + rng.randint(-4, 4)},{fore_distance}",
        f"h,{flag},{back + rng.randint(-4, 4)},{back_distance}",
    ], (fore, fore_distance)


def header(mode, stamp):
    return ",".join(["c", "1", "BM1", str(mode), "1", "3"] + ["0"] * 14 + [stamp])


def main():
    stations, path = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(stations)
    lines = [f"LV1 RUN {stations}", header(2, "2405130815")]
    mode = 2
    for n in range(1, stations + 1):
        if n == stations // 2:
            mode = 4
            lines.append(header(mode, "2405141330"))
        name = f"TP{n}"
        sightings, (fore, fore_distance) = station(rng, name)
        lines += sightings
        if n % 50 == 0:
            lines += station(rng, name, "E")[0]
        elif mode == 2 and n % 60 == 0:
            lines += [f"i,0,{fore + 7},{fore_distance},1,0,0,{name}",
                      f"j,I,{fore + 9},{fore_distance}"]
        if n % 10 == 0:
            lines.append(f"k,0,{rng.randint(80000, 190000)},{rng.randint(10000, 30000)},"
                         f"{n},0,0,0,K{n}")
    lines.append("w,0,0,0,2405141712")
    with open(path, "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("gbk"))


main()
