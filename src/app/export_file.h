#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace qlx {

class Document;
class Prompts;

// Asks where to export the work text's points: a save dialog proposing the document's name with
// the extension of the first filter, beside the document's file when it has one.
std::optional<QString> AskExportFile(Prompts& prompts, const Document& document,
                                     const QString& title, const QStringList& filters,
                                     const QString& extension);

}  // namespace qlx
