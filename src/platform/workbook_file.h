#pragma once

#include <QString>

#include "levelling/field_book.h"

namespace qlx {

struct WrittenFieldBook {
  QString error;  // why the book could not be written; empty when it was
  FieldBookFindings findings;
};

// Writes the field book of a level text as an .xlsx file, whole or not at all, its sheets' rows
// going to the file as they become final.
WrittenFieldBook WriteFieldBookFile(TextView records, const FieldBookOptions& options,
                                    const QString& path);

}  // namespace qlx
