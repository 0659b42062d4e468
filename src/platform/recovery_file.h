#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace qlx {

// Keeps every byte of a running download in a file of the user's data folder, so that a crash
// or a forgotten save does not cost field data that the instrument may already have cleared.
class RecoveryFile {
 public:
  // The folder of the recovery files: "downloads" in the application's data folder.
  static QString Folder();

  // A new file named by the date and time, with the extension of the data it will hold; false
  // when it cannot be made (Error says why).
  bool Create(const QString& extension);
  // Written through at once, so that what came survives the process.
  void Append(const QByteArray& bytes);
  void Close() { file_.close(); }

  QString Path() const { return file_.fileName(); }
  // Empty while every byte was kept.
  QString Error() const { return error_; }

 private:
  QFile file_;
  QString error_;
};

}  // namespace qlx
