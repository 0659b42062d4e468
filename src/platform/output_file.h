#pragma once

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>
#include <memory>

namespace qlx {

// An output of the program. A regular file, or one that does not exist yet, is written beside its
// target and takes its place only on Commit: it is written whole or not at all. Anything else
// that exists (a device, a FIFO) is written into and never replaced, and a name of one of our
// descriptors ("-" for standard output, /dev/stdout, /dev/stderr, /dev/fd/N) writes into that
// descriptor, so it appends where the descriptor appends and works in a pipe.
class OutputFile {
 public:
  // How an output that is written into receives the bytes.
  enum class Delivery {
    AsWritten,      // each Write goes through at once
    WholeOnCommit,  // held aside until Commit, so a result given up half way writes nothing
  };

  explicit OutputFile(const QString& path);
  ~OutputFile();

  bool Open(Delivery delivery = Delivery::AsWritten);
  // False once any write has failed; later writes are dropped.
  bool Write(const char* data, qint64 size);
  bool Commit();
  // Whether nothing written reaches the output unless Commit is called: a replaced file, or a
  // result held aside.
  bool WritesOnlyOnCommit() const { return replacement_ || held_; }
  // Why the output failed, as the system put it ("No space left on device").
  QString Error() const { return error_; }

 private:
  bool OpenDirect(int descriptor, QFileDevice::FileHandleFlags handleFlags);
  bool Fail(const QString& reason);
  bool DeliverHeld();

  QString path_;
  std::unique_ptr<QSaveFile> replacement_;
  std::unique_ptr<QFile> direct_;
  std::unique_ptr<QTemporaryFile> held_;
  QFileDevice* device_ = nullptr;
  bool failed_ = false;
  QString error_;
};

}  // namespace qlx
