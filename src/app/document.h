#pragma once

#include <QObject>
#include <QString>

namespace qlx {

// The one document's name. Its text lives in the view, and so does its modified flag.
class Document : public QObject {
  Q_OBJECT

 public:
  QString pathName() const { return pathName_; }
  // The file-name part of the path, or "Untitled".
  QString title() const;
  // The name came from a command, not from the user in a file dialog.
  bool isDefaultNamed() const { return defaultNamed_; }

  void SetPathName(const QString& fullPath, bool defaultNamed);
  void ClearPathName();
  void NoteSaved() { emit saved(); }

 signals:
  void titleChanged();
  // The work text was written to its file.
  void saved();

 private:
  QString pathName_;
  bool defaultNamed_ = false;
};

}  // namespace qlx
