"""Prints what an independent reader (ezdxf) finds in a DXF file, one fact a line."""
import sys

import ezdxf


def owner_faults(path):
    """Objects whose owner handle (the 330 after their handle) names no object of the file.

    Read from the raw group codes, since ezdxf mends owners on loading."""
    with open(path, "rb") as file:
        lines = file.read().split(b"\r\n")
    tags = [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    objects = []  # [type, handle, owner]
    section = None
    for i, (code, value) in enumerate(tags):
        if code == 2 and i > 0 and tags[i - 1] == (0, b"SECTION"):
            section = value
        elif code == 0 and section not in (b"HEADER", b"CLASSES", None) and value not in (
                b"SECTION", b"ENDSEC", b"ENDTAB", b"EOF"):
            objects.append([value.decode(), None, None])
        elif code in (5, 105) and objects and objects[-1][1] is None:
            objects[-1][1] = value.decode()
        elif code == 330 and objects and objects[-1][2] is None:
            objects[-1][2] = value.decode()
    handles = {handle for _, handle, _ in objects}
    faults = [f"{kind} #{handle} has no handle" for kind, handle, _ in objects if handle is None]
    if len(handles) != len(objects):
        faults.append("handles repeat")
    for kind, handle, owner in objects:
        rootless = kind == "TABLE" or (kind == "DICTIONARY" and owner == "0")
        if owner is None or (owner not in handles and not (rootless and owner == "0")):
            faults.append(f"{kind} #{handle} owner {owner}")
    seed = int(doc.header.get("$HANDSEED"), 16)
    if any(int(handle, 16) >= seed for handle in handles if handle):
        faults.append("a handle at or above $HANDSEED")
    return faults


doc = ezdxf.readfile(sys.argv[1])
header = doc.header
print("version", doc.dxfversion)
print("codepage", header.get("$DWGCODEPAGE"))
print("units", header.get("$INSUNITS"))
print("extents", *(round(v, 3) for v in header.get("$EXTMIN")),
      "to", *(round(v, 3) for v in header.get("$EXTMAX")))
auditor = doc.audit()
print("audit errors", len(auditor.errors), "fixes", len(auditor.fixes))
faults = owner_faults(sys.argv[1])
print("owner faults", len(faults), *faults[:3])
# ezdxf adds its own "Defpoints" layer on loading.
print("layers", *sorted(layer.dxf.name for layer in doc.layers if layer.dxf.name != "Defpoints"))
point = None
for entity in doc.modelspace():
    kind = entity.dxftype()
    if kind == "POINT":
        point = entity.dxf.location
        print("POINT", entity.dxf.layer, *(round(v, 3) for v in point))
    elif kind == "TEXT":
        at = entity.dxf.insert
        side = "right" if at.x > point.x else "left"
        level = "above" if at.y > point.y else "below"
        print("TEXT", entity.dxf.layer, entity.dxf.text, side, level, round(at.z, 3))
    else:
        print(kind)
