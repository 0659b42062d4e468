#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>

namespace qlx {

// An output of the program, written whole or not at all: a file is written beside its target and
// takes its place only on Commit. "-" writes to standard output.
class OutputFile {
 public:
  explicit OutputFile(const QString& path);
  ~OutputFile();

  bool Open();
  // False once any write has failed; later writes are dropped.
  bool Write(const char* data, qint64 size);
  bool Commit();
  QString Error() const;

 private:
  QString path_;
  std::unique_ptr<QSaveFile> file_;
  std::unique_ptr<QFile> stdout_;
  QIODevice* device_ = nullptr;
  bool writeFailed_ = false;
};

}  // namespace qlx
