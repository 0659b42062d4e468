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

// Writes a work text in its file form (GBK, CR LF) to an output, encoding it as it comes and
// writing it in pieces, so that neither the text nor its bytes are held whole.
class WorkTextFileWriter {
 public:
  explicit WorkTextFileWriter(const QString& path) : output_(path) {}

  bool Open(OutputFile::Delivery delivery = OutputFile::Delivery::AsWritten);
  // Open has been called, whether or not it succeeded.
  bool WasOpened() const { return opened_; }
  void Write(TextView crLfText);
  bool Commit();
  bool WritesOnlyOnCommit() const { return output_.WritesOnlyOnCommit(); }
  QString Error() const { return output_.Error(); }
  std::size_t Unmappable() const { return unmappable_; }

 private:
  void Flush();

  OutputFile output_;
  GbkEncoder encoder_;
  std::string bytes_;
  std::size_t unmappable_ = 0;
  bool opened_ = false;
};

}  // namespace qlx
