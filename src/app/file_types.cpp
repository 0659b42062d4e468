#include "app/file_types.h"

#include <QFileInfo>
#include <iterator>

namespace qlx {

namespace {

struct FileType {
  const char16_t* filter;
  const char16_t* extension;  // lower case, as the proposed name is compared
  OpenKind kind;              // the commands' kind that starts on this filter; None: no command's
  const char16_t* defaultExtension;  // nullptr: picking this filter keeps the previous one
};

constexpr int kTextFilter = 4;

const FileType kTypes[] = {
    {u"LX-500/LXR-5000(*.LX5)", u"lx5", OpenKind::StationData, nullptr},
    {u"电子水准仪(*.LV1)", u"lv1", OpenKind::LevelData, u"LV1"},
    {u"南方CASS(*.DAT)", u"dat", OpenKind::Cass, u"DAT"},
    {u"文本文件(*.TXT)", u"txt", OpenKind::None, u"TXT"},
    {u"原始观测数据(*.YS)", u"ys", OpenKind::RawObservations, u"YS"},
    {u"控制点数据(*.KZD)", u"kzd", OpenKind::ControlPoints, nullptr},
    {u"所有文件(*.*)", u"", OpenKind::None, nullptr},
};

constexpr int kTypeCount = static_cast<int>(std::size(kTypes));

}  // namespace

QStringList WorkTextFilters() {
  QStringList filters;
  for (const auto& type : kTypes) filters << QString::fromUtf16(type.filter);
  return filters;
}

int InitialFilter(const QString& proposedName, OpenKind kind) {
  const QString extension = QFileInfo(proposedName).suffix().toLower();
  // A text name wins even over the command's kind; every other rule takes either.
  if (extension == u"txt") return kTextFilter;
  for (int i = 0; i < kTypeCount; ++i) {
    const FileType& type = kTypes[i];
    if (type.kind == OpenKind::None) continue;
    if (extension == QStringView(type.extension) || kind == type.kind) return i + 1;
  }
  return 1;
}

QString DefaultExtensionAfter(int filter, const QString& current) {
  if (filter < 1 || filter > kTypeCount) return current;
  const char16_t* extension = kTypes[filter - 1].defaultExtension;
  return extension ? QString::fromUtf16(extension) : current;
}

FileRequest ControlPointFileRequest() {
  FileRequest request;
  request.title = QStringLiteral("控制点文件");
  request.filters = QStringList{QStringLiteral("控制点(*.KZD)"), QStringLiteral("南方CASS(*.DAT)"),
                                QStringLiteral("所有文件(*.*)")};
  return request;
}

}  // namespace qlx
