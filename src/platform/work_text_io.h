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
  std::size_t replaced = 0;  // bytes that were not of the encoding
  TextEncoding encoding = TextEncoding::Gbk;
  QString error;
};

// Reads a work-text file ("-" is standard input) in pieces, so no second copy of a large file is
// held.
LoadedFile ReadWorkTextFile(const QString& path);

// Writes a work text in its file form (GBK, CR LF) to an output.
class WorkTextFileWriter {
 public:
  explicit WorkTextFileWriter(const QString& path) : output_(path) {}

  bool Open() { return output_.Open(); }
  void Write(TextView crLfText);
  bool Commit() { return output_.Commit(); }
  QString Error() const { return output_.Error(); }
  std::size_t Unmappable() const { return unmappable_; }

 private:
  OutputFile output_;
  std::size_t unmappable_ = 0;
};

}  // namespace qlx
