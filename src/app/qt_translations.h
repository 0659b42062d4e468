#pragma once

#include <QStringList>
#include <QTranslator>
#include <memory>

namespace qlx {

// Where Qt's own translations are looked for: a "translations" folder beside the program (a
// Windows build ships them there), then Qt's own folder.
QStringList QtTranslationFolders();

// Qt's Chinese texts (its buttons, file dialogs and their columns) from the first of the folders
// that holds them; nothing when none does.
std::unique_ptr<QTranslator> LoadQtChineseTranslations(const QStringList& folders);

}  // namespace qlx
