#pragma once

#include <QString>

#include "platform/output_file.h"
#include "worktext/work_text_file.h"

namespace qlx {

QString ToQString(TextView text);
Text ToText(const QString& text);

struct LoadedFile {
  bool ok = false;
  Text text;                 // CR LF line ends
  std::size_t replaced = 0;  // bytes that were not GBK
  QString error;
};

// Reads a work-text file ("-" is standard input) in pieces, so no second copy of a large file is
// held.
LoadedFile ReadWorkTextFile(const QString& path);

// Writes a work text in its file form, whole or not at all: a file is written beside its target
// and takes its place only on Commit. "-" writes to standard output.
class WorkTextFileWriter {
 public:
  explicit WorkTextFileWriter(const QString& path) : file_(path) {}

  bool Open() { return file_.Open(); }
  void Write(TextView crLfText);
  bool Commit() { return file_.Commit(); }
  QString Error() const { return file_.Error(); }
  std::size_t Unmappable() const { return unmappable_; }

 private:
  OutputFile file_;
  std::size_t unmappable_ = 0;
};

}  // namespace qlx
