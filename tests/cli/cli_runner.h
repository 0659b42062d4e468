#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

// Runs the qlx binary as a user would, with bytes on standard input.
struct CliResult {
  int status = -1;
  QByteArray out;
  QByteArray err;
};

inline CliResult RunQlx(QProcess& process, const QStringList& args, const QByteArray& input) {
  process.start(QStringLiteral(QLX_BINARY), args);
  process.waitForStarted();
  process.write(input);
  process.closeWriteChannel();
  process.waitForFinished(60000);
  return CliResult{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   process.readAllStandardOutput(), process.readAllStandardError()};
}

inline CliResult RunQlx(const QStringList& args, const QByteArray& input = {}) {
  QProcess process;
  return RunQlx(process, args, input);
}

// As `qlx ARGS... >> file`: standard output is the file, opened for appending.
inline CliResult RunQlxAppendingTo(const QString& file, const QStringList& args) {
  QProcess process;
  process.setStandardOutputFile(file, QIODevice::Append);
  return RunQlx(process, args, {});
}

inline QString Sample(const char* name) { return QStringLiteral(QLX_SAMPLES "/") + name; }

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}
