#include "app/export_file.h"

#include <QDir>
#include <QFileInfo>

#include "app/document.h"
#include "app/prompts.h"

namespace qlx {

std::optional<QString> AskExportFile(Prompts& prompts, const Document& document,
                                     const QString& title, const QStringList& filters,
                                     const QString& extension, const QString& fileName,
                                     QString (*extensionAfter)(int, const QString&)) {
  const QString name = !fileName.isEmpty()
                           ? fileName
                           : QFileInfo(document.title()).completeBaseName() + '.' + extension;
  FileRequest request;
  request.open = false;
  request.title = title;
  request.proposedName =
      document.pathName().isEmpty() ? name : QFileInfo(document.pathName()).dir().filePath(name);
  request.filters = filters;
  request.defaultExtension = extension;
  request.extensionAfter = extensionAfter;
  return prompts.AskFileName(request);
}

}  // namespace qlx
