#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>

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
  explicit WorkTextFileWriter(const QString& path);
  ~WorkTextFileWriter();

  bool Open();
  void Write(TextView crLfText);
  bool Commit();
  QString Error() const;
  std::size_t Unmappable() const { return unmappable_; }

 private:
  QString path_;
  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<QFile> stdout_;
  QIODevice* device_ = nullptr;
  std::size_t unmappable_ = 0;
  bool writeFailed_ = false;
};

}  // namespace qlx
