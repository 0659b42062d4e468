"""Prints what an independent reader (ezdxf) finds in a DXF file, one fact a line."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
header = doc.header
print("version", doc.dxfversion)
print("codepage", header.get("$DWGCODEPAGE"))
print("units", header.get("$INSUNITS"))
print("extents", *(round(v, 3) for v in header.get("$EXTMIN")),
      "to", *(round(v, 3) for v in header.get("$EXTMAX")))
print("audit errors", len(doc.audit().errors))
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
