#pragma once

#include <QStringList>

namespace qlx {

// qlx fieldbook [INPUT] [-o BOOK.xlsx]
int RunFieldBook(const QStringList& args);

QString FieldBookUsage();

}  // namespace qlx
