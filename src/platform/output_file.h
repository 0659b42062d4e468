#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>
#include <string_view>

namespace qlx {

// Bytes to a file, whole or not at all: a file is written beside its target and takes its place
// only on Commit. "-" writes to standard output. Every file output goes through it.
class OutputFile {
 public:
  explicit OutputFile(const QString& path);
  ~OutputFile();

  bool Open();
  void Write(std::string_view bytes);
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
