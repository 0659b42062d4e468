#pragma once

#include <QObject>
#include <QStringList>

namespace qlx {

// The four most recently used files, newest first, kept in the settings store.
class RecentFiles : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSize = 4;

  RecentFiles();

  const QStringList& paths() const { return paths_; }
  void Add(const QString& path);
  void Remove(const QString& path);

 signals:
  void changed();

 private:
  void Store() const;

  QStringList paths_;
};

}  // namespace qlx
