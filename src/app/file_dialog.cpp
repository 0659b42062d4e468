#include "app/file_dialog.h"

#include <QDir>

namespace qlx {

std::unique_ptr<QFileDialog> MakeFileDialog(const FileRequest& request, QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent, request.title, QDir::currentPath());
  // Qt's own dialog on every desktop, so the default extension follows the picked filter.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog->setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog->setNameFilters(request.filters);
  dialog->selectNameFilter(request.filters.value(request.initialFilter - 1));
  dialog->setDefaultSuffix(request.defaultExtension);
  if (request.extensionAfter != nullptr) {
    QFileDialog* raw = dialog.get();
    const QStringList filters = request.filters;
    const auto extensionAfter = request.extensionAfter;
    QObject::connect(raw, &QFileDialog::filterSelected, raw,
                     [raw, filters, extensionAfter](const QString& filter) {
                       const int index = static_cast<int>(filters.indexOf(filter)) + 1;
                       raw->setDefaultSuffix(extensionAfter(index, raw->defaultSuffix()));
                     });
  }
  if (!request.proposedName.isEmpty()) dialog->selectFile(request.proposedName);
  return dialog;
}

}  // namespace qlx
