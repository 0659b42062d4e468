#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Downloads keep their recovery files in the user's data folder: one of the tests' own, where
  // RecoveryFile::Folder finds them as qlx does.
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  QCoreApplication::setOrganizationName(QStringLiteral("QLXW"));
  QCoreApplication::setApplicationName(QStringLiteral("QLX"));
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
