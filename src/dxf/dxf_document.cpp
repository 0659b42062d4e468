#include "dxf/dxf_document.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qlx {

namespace {

// The handles of the drawing's fixed objects; the layers' follow them.
enum FixedHandle : DxfHandle {
  kNoOwner = 0,
  kVportTable,
  kLtypeTable,
  kLayerTable,
  kStyleTable,
  kViewTable,
  kUcsTable,
  kAppidTable,
  kDimstyleTable,
  kBlockRecordTable,
  kActiveVport,
  kByBlockLtype,
  kByLayerLtype,
  kContinuousLtype,
  kStandardStyle,
  kAcadAppid,
  kStandardDimstyle,
  kModelSpaceRecord,
  kPaperSpaceRecord,
  kModelSpaceBlock,
  kModelSpaceBlockEnd,
  kPaperSpaceBlock,
  kPaperSpaceBlockEnd,
  kRootDictionary,
  kGroupDictionary,
  kLayoutDictionary,
  kModelLayout,
  kPaperLayout,
  kMlineStyleDictionary,
  kStandardMlineStyle,
  kPlotSettingsDictionary,
  kPlotStyleDictionary,
  kNormalPlotStyle,
  kFirstLayer
};

constexpr double kPointSize = 0.5;  // metres
constexpr int kPointCircleWithCross = 34;
constexpr int kMetres = 6;
constexpr int kByLayer = 256;

// An object's type, handle and owner, which every object starts with.
void Begin(DxfTags& tags, const char* type, DxfHandle handle, DxfHandle owner, int handleCode = 5) {
  tags.String(0, type);
  tags.Handle(handleCode, handle);
  tags.Handle(330, owner);
}

void BeginSection(DxfTags& tags, const char* name) {
  tags.String(0, "SECTION");
  tags.String(2, name);
}

void EndSection(DxfTags& tags) { tags.String(0, "ENDSEC"); }

void Variable(DxfTags& tags, const char* name, int code, std::string_view value) {
  tags.String(9, name);
  tags.String(code, value);
}

void Variable(DxfTags& tags, const char* name, int code, int value) {
  tags.String(9, name);
  tags.Int(code, value);
}

void WriteHeader(DxfTags& tags, const DxfExtents& extents, DxfHandle handseed) {
  BeginSection(tags, "HEADER");
  Variable(tags, "$ACADVER", 1, "AC1015");
  Variable(tags, "$DWGCODEPAGE", 3, "ANSI_936");
  tags.String(9, "$EXTMIN");
  tags.Point(10, extents.min[0], extents.min[1], extents.min[2]);
  tags.String(9, "$EXTMAX");
  tags.Point(10, extents.max[0], extents.max[1], extents.max[2]);
  Variable(tags, "$CLAYER", 8, "0");
  Variable(tags, "$TEXTSTYLE", 7, "Standard");
  Variable(tags, "$INSUNITS", 70, kMetres);
  Variable(tags, "$MEASUREMENT", 70, 1);
  Variable(tags, "$PDMODE", 70, kPointCircleWithCross);
  tags.String(9, "$PDSIZE");
  tags.Real(40, kPointSize);
  tags.String(9, "$HANDSEED");
  tags.Handle(5, handseed);
  EndSection(tags);
}

// The classes of the objects below that are not built into every reader.
void WriteClasses(DxfTags& tags) {
  BeginSection(tags, "CLASSES");
  for (const auto& [name, cppName] :
       {std::pair{"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
        std::pair{"ACDBPLACEHOLDER", "AcDbPlaceHolder"}, std::pair{"LAYOUT", "AcDbLayout"}}) {
    tags.String(0, "CLASS");
    tags.String(1, name);
    tags.String(2, cppName);
    tags.String(3, "ObjectDBX Classes");
    tags.Int(90, 0);
    tags.Int(280, 0);
    tags.Int(281, 0);
  }
  EndSection(tags);
}

void BeginTable(DxfTags& tags, const char* name, DxfHandle handle, std::size_t records) {
  tags.String(0, "TABLE");
  tags.String(2, name);
  tags.Handle(5, handle);
  tags.Handle(330, kNoOwner);
  tags.String(100, "AcDbSymbolTable");
  tags.Int(70, static_cast<long long>(records));
}

void EndTable(DxfTags& tags) { tags.String(0, "ENDTAB"); }

void BeginRecord(DxfTags& tags, const char* type, DxfHandle handle, DxfHandle table,
                 const char* subclass, const std::string_view name, int handleCode = 5) {
  Begin(tags, type, handle, table, handleCode);
  tags.String(100, "AcDbSymbolTableRecord");
  tags.String(100, subclass);
  tags.String(2, name);
  tags.Int(70, 0);
}

// The view a CAD program opens with: all of the points.
void WriteVports(DxfTags& tags, const DxfExtents& extents) {
  constexpr double kAspect = 1.5;
  const double width = extents.max[0] - extents.min[0];
  const double height = extents.max[1] - extents.min[1];
  const double viewHeight = std::max({height, width / kAspect, 10 * kDxfTextHeight}) * 1.1;
  BeginTable(tags, "VPORT", kVportTable, 1);
  BeginRecord(tags, "VPORT", kActiveVport, kVportTable, "AcDbViewportTableRecord", "*Active");
  tags.Real(10, 0);
  tags.Real(20, 0);
  tags.Real(11, 1);
  tags.Real(21, 1);
  tags.Real(12, extents.min[0] + width / 2);
  tags.Real(22, extents.min[1] + height / 2);
  tags.Real(13, 0);
  tags.Real(23, 0);
  tags.Real(14, 1);
  tags.Real(24, 1);
  tags.Real(15, 10);
  tags.Real(25, 10);
  tags.Point(16, 0, 0, 1);  // looking down
  tags.Point(17, 0, 0, 0);
  tags.Real(40, viewHeight);
  tags.Real(41, kAspect);
  tags.Real(42, 50);
  tags.Real(43, 0);
  tags.Real(44, 0);
  tags.Real(50, 0);
  tags.Real(51, 0);
  tags.Int(71, 0);
  tags.Int(72, 100);
  tags.Int(73, 1);
  tags.Int(74, 3);
  tags.Int(75, 0);
  tags.Int(76, 0);
  tags.Int(77, 0);
  tags.Int(78, 0);
  EndTable(tags);
}

void WriteLinetypes(DxfTags& tags) {
  struct Linetype {
    DxfHandle handle;
    const char* name;
    const char* description;
  };
  constexpr Linetype kLinetypes[] = {{kByBlockLtype, "ByBlock", ""},
                                     {kByLayerLtype, "ByLayer", ""},
                                     {kContinuousLtype, "Continuous", "Solid line"}};
  BeginTable(tags, "LTYPE", kLtypeTable, std::size(kLinetypes));
  for (const Linetype& linetype : kLinetypes) {
    BeginRecord(tags, "LTYPE", linetype.handle, kLtypeTable, "AcDbLinetypeTableRecord",
                linetype.name);
    tags.String(3, linetype.description);
    tags.Int(72, 65);
    tags.Int(73, 0);
    tags.Real(40, 0);
  }
  EndTable(tags);
}

void WriteLayers(DxfTags& tags, const std::vector<DxfLayer>& layers) {
  BeginTable(tags, "LAYER", kLayerTable, layers.size());
  DxfHandle handle = kFirstLayer;
  for (const DxfLayer& layer : layers) {
    BeginRecord(tags, "LAYER", handle++, kLayerTable, "AcDbLayerTableRecord", layer.name);
    tags.Int(62, layer.colour);
    tags.String(6, "Continuous");
    tags.Int(370, -3);  // default line weight
    tags.Handle(390, kNormalPlotStyle);
  }
  EndTable(tags);
}

void WriteStyles(DxfTags& tags) {
  BeginTable(tags, "STYLE", kStyleTable, 1);
  BeginRecord(tags, "STYLE", kStandardStyle, kStyleTable, "AcDbTextStyleTableRecord", "Standard");
  tags.Real(40, 0);
  tags.Real(41, 1);
  tags.Real(50, 0);
  tags.Int(71, 0);
  tags.Real(42, kDxfTextHeight);
  tags.String(3, "txt");
  // The big font that CAD programs reading GBK text carry for the Chinese characters.
  tags.String(4, "gbcbig.shx");
  EndTable(tags);
}

void WriteDimensionStyles(DxfTags& tags) {
  BeginTable(tags, "DIMSTYLE", kDimstyleTable, 1);
  tags.String(100, "AcDbDimStyleTable");
  BeginRecord(tags, "DIMSTYLE", kStandardDimstyle, kDimstyleTable, "AcDbDimStyleTableRecord",
              "Standard", 105);
  tags.Handle(340, kStandardStyle);
  EndTable(tags);
}

void WriteBlockRecords(DxfTags& tags) {
  BeginTable(tags, "BLOCK_RECORD", kBlockRecordTable, 2);
  BeginRecord(tags, "BLOCK_RECORD", kModelSpaceRecord, kBlockRecordTable, "AcDbBlockTableRecord",
              "*Model_Space");
  tags.Handle(340, kModelLayout);
  BeginRecord(tags, "BLOCK_RECORD", kPaperSpaceRecord, kBlockRecordTable, "AcDbBlockTableRecord",
              "*Paper_Space");
  tags.Handle(340, kPaperLayout);
  EndTable(tags);
}

void WriteTables(DxfTags& tags, const std::vector<DxfLayer>& layers, const DxfExtents& extents) {
  BeginSection(tags, "TABLES");
  WriteVports(tags, extents);
  WriteLinetypes(tags);
  WriteLayers(tags, layers);
  WriteStyles(tags);
  BeginTable(tags, "VIEW", kViewTable, 0);
  EndTable(tags);
  BeginTable(tags, "UCS", kUcsTable, 0);
  EndTable(tags);
  BeginTable(tags, "APPID", kAppidTable, 1);
  BeginRecord(tags, "APPID", kAcadAppid, kAppidTable, "AcDbRegAppTableRecord", "ACAD");
  EndTable(tags);
  WriteDimensionStyles(tags);
  WriteBlockRecords(tags);
  EndSection(tags);
}

void WriteBlock(DxfTags& tags, const char* name, DxfHandle record, DxfHandle begin, DxfHandle end,
                bool paperSpace) {
  Begin(tags, "BLOCK", begin, record);
  tags.String(100, "AcDbEntity");
  if (paperSpace) tags.Int(67, 1);
  tags.String(8, "0");
  tags.String(100, "AcDbBlockBegin");
  tags.String(2, name);
  tags.Int(70, 0);
  tags.Point(10, 0, 0, 0);
  tags.String(3, name);
  tags.String(1, "");
  Begin(tags, "ENDBLK", end, record);
  tags.String(100, "AcDbEntity");
  if (paperSpace) tags.Int(67, 1);
  tags.String(8, "0");
  tags.String(100, "AcDbBlockEnd");
}

void WriteBlocks(DxfTags& tags) {
  BeginSection(tags, "BLOCKS");
  WriteBlock(tags, "*Model_Space", kModelSpaceRecord, kModelSpaceBlock, kModelSpaceBlockEnd, false);
  WriteBlock(tags, "*Paper_Space", kPaperSpaceRecord, kPaperSpaceBlock, kPaperSpaceBlockEnd, true);
  EndSection(tags);
}

struct Entry {
  const char* name;
  DxfHandle handle;
};

void WriteDictionary(DxfTags& tags, DxfHandle handle, DxfHandle owner,
                     std::initializer_list<Entry> entries, const char* type = "DICTIONARY") {
  Begin(tags, type, handle, owner);
  tags.String(100, "AcDbDictionary");
  tags.Int(281, 1);
  for (const Entry& entry : entries) {
    tags.String(3, entry.name);
    tags.Handle(350, entry.handle);
  }
}

void WriteLayout(DxfTags& tags, const char* name, DxfHandle handle, int tab, DxfHandle record) {
  const bool model = tab == 0;
  Begin(tags, "LAYOUT", handle, kLayoutDictionary);
  tags.String(100, "AcDbPlotSettings");
  tags.String(1, "");
  tags.String(2, "none_device");
  tags.String(4, "");
  tags.String(6, "");
  for (const int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141}) tags.Real(code, 0);
  tags.Real(142, 1);
  tags.Real(143, 1);
  tags.Int(70, model ? 1712 : 688);
  tags.Int(72, 0);
  tags.Int(73, 0);
  tags.Int(74, model ? 0 : 5);
  tags.String(7, "");
  tags.Int(75, model ? 0 : 16);
  tags.Real(147, 1);
  tags.Real(148, 0);
  tags.Real(149, 0);
  tags.String(100, "AcDbLayout");
  tags.String(1, name);
  tags.Int(70, 1);
  tags.Int(71, tab);
  tags.Real(10, 0);
  tags.Real(20, 0);
  tags.Real(11, model ? 12 : 420);
  tags.Real(21, model ? 9 : 297);
  tags.Point(12, 0, 0, 0);
  tags.Point(14, 0, 0, 0);
  tags.Point(15, 0, 0, 0);
  tags.Real(146, 0);
  tags.Point(13, 0, 0, 0);
  tags.Point(16, 1, 0, 0);
  tags.Point(17, 0, 1, 0);
  tags.Int(76, 0);
  tags.Handle(330, record);
}

void WriteObjects(DxfTags& tags) {
  BeginSection(tags, "OBJECTS");
  WriteDictionary(tags, kRootDictionary, kNoOwner,
                  {{"ACAD_GROUP", kGroupDictionary},
                   {"ACAD_LAYOUT", kLayoutDictionary},
                   {"ACAD_MLINESTYLE", kMlineStyleDictionary},
                   {"ACAD_PLOTSETTINGS", kPlotSettingsDictionary},
                   {"ACAD_PLOTSTYLENAME", kPlotStyleDictionary}});
  WriteDictionary(tags, kGroupDictionary, kRootDictionary, {});
  WriteDictionary(tags, kLayoutDictionary, kRootDictionary,
                  {{"Model", kModelLayout}, {"Layout1", kPaperLayout}});
  WriteLayout(tags, "Model", kModelLayout, 0, kModelSpaceRecord);
  WriteLayout(tags, "Layout1", kPaperLayout, 1, kPaperSpaceRecord);
  WriteDictionary(tags, kMlineStyleDictionary, kRootDictionary,
                  {{"Standard", kStandardMlineStyle}});
  Begin(tags, "MLINESTYLE", kStandardMlineStyle, kMlineStyleDictionary);
  tags.String(100, "AcDbMlineStyle");
  tags.String(2, "Standard");
  tags.Int(70, 0);
  tags.String(3, "");
  tags.Int(62, kByLayer);
  tags.Real(51, 90);
  tags.Real(52, 90);
  tags.Int(71, 2);
  for (const double offset : {0.5, -0.5}) {
    tags.Real(49, offset);
    tags.Int(62, kByLayer);
    tags.String(6, "BYLAYER");
  }
  WriteDictionary(tags, kPlotSettingsDictionary, kRootDictionary, {});
  WriteDictionary(tags, kPlotStyleDictionary, kRootDictionary, {{"Normal", kNormalPlotStyle}},
                  "ACDBDICTIONARYWDFLT");
  tags.String(100, "AcDbDictionaryWithDefault");
  tags.Handle(340, kNormalPlotStyle);
  Begin(tags, "ACDBPLACEHOLDER", kNormalPlotStyle, kPlotStyleDictionary);
  EndSection(tags);
}

}  // namespace

DxfHandle ModelSpaceHandle() { return kModelSpaceRecord; }

DxfHandle FirstEntityHandle(std::size_t layers) { return kFirstLayer + layers; }

void WriteDrawingStart(DxfTags& tags, const std::vector<DxfLayer>& layers,
                       const DxfExtents& extents, DxfHandle handseed) {
  WriteHeader(tags, extents, handseed);
  WriteClasses(tags);
  WriteTables(tags, layers, extents);
  WriteBlocks(tags);
  BeginSection(tags, "ENTITIES");
}

void WriteDrawingEnd(DxfTags& tags) {
  EndSection(tags);
  WriteObjects(tags);
  tags.String(0, "EOF");
  tags.Flush();
}

}  // namespace qlx
