#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "cli_runner.h"

namespace {

TEST(ConvertCli, SamplesConvertToGbkWithCrLf) {
  struct Case {
    const char* name;
    const char* input;
    QByteArray expected;
  };
  const Case cases[] = {
      {"coord-to-cass", "coordinates.LX5",
       "K1,,512.345,3456.123,45.210\r\nK2,,512.345,3456.223,46.005\r\n"
       "\xBF\xD8"
       "1,,512.420,3456.180,45.870\r\nP4,,512.101,3455.987,-1.250\r\n"
       "\xC4\xCF\xC3\xC5,,512.388,3456.010,44.980\r\n"},
      {"measured-to-control", "measured.LX5",
       "1001,3456.130,512.350,45.300\r\n1002,3456.142,512.361,45.410\r\n"
       "1003,3456.155,512.300,-0.120\r\n1004,3456.160,512.310,45.020\r\n"},
      {"cass-to-control", "points.DAT",
       "K1,3456.123,512.345,45.210\r\nK2,3456.223,512.345,46.005\r\n"
       "\xBF\xD8"
       "1,3456.180,512.420,45.870\r\n\xC4\xCF\xC3\xC5,3456.010,512.388,44.980\r\n"},
      {"control-to-cass", "control.KZD",
       "K1,,512.345,3456.123,45.210\r\nK2,,512.345,3456.223,46.005\r\n"
       "\xBF\xD8"
       "1,,512.420,3456.180,45.870\r\n"},
  };
  for (const auto& c : cases) {
    const CliResult r = RunQlx({"convert", c.name, Sample(c.input)});
    EXPECT_EQ(r.status, 0) << c.name << r.err.toStdString();
    EXPECT_EQ(r.out, c.expected) << c.name;
  }
}

TEST(ConvertCli, ReadsStandardInputAndWritesTheOutputFile) {
  QTemporaryDir dir;
  const QString out = dir.filePath("swapped.DAT");
  const CliResult r = RunQlx({"convert", "swap-cass-xy", "-", "-o", out}, "A,c,1,2,3\nB,,4,5,6");
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadBytes(out), "A,c,2,1,3\r\nB,,5,4,6\r\n");
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList{"swapped.DAT"});
}

TEST(ConvertCli, EmptyInputWritesNothingSaysSoAndExitsWithOne) {
  QTemporaryDir dir;
  const QString empty = dir.filePath("empty.LX5");
  const QString kept = dir.filePath("kept.DAT");
  WriteBytes(empty, "");
  WriteBytes(kept, "old\r\n");
  const QStringList cases[] = {
      {"convert", "coord-to-cass", empty, "-o", kept},
      {"convert", "swap-cass-xy", "-", "-o", dir.filePath("new.DAT")},
      {"convert", "detail-points", empty, "--control", Sample("stations.KZD")},
  };
  for (const QStringList& args : cases) {
    const CliResult r = RunQlx(args);
    EXPECT_EQ(r.status, 1) << args.join(' ').toStdString();
    EXPECT_EQ(QString::fromUtf8(r.err), u"输入为空，未写出任何内容\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(ReadBytes(kept), "old\r\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"empty.LX5", "kept.DAT"}));
}

TEST(ConvertCli, UsageErrorsAndUnreadableInputExitWithTwoAndKeepTheTarget) {
  QTemporaryDir dir;
  const QString target = dir.filePath("keep.DAT");
  WriteBytes(target, "old");
  const QStringList cases[] = {
      {"convert", "no-such-conversion", Sample("points.DAT"), "-o", target},
      {"convert", "swap-cass-xy", dir.filePath("missing.DAT"), "-o", target},
      {"convert", "swap-cass-xy", Sample("points.DAT"), "--bogus", "-o", target},
      {"convert", "swap-cass-xy", Sample("points.DAT"), "-o"},
      {"frobnicate"},
      {},
      // options the conversion does not use, or that contradict each other
      {"convert", "coord-to-cass", Sample("coordinates.LX5"), "--template", "<X>", "-o", target},
      {"convert", "swap-cass-xy", Sample("points.DAT"), "--template-file", target, "-o", target},
      {"convert", "swap-cass-xy", Sample("points.DAT"), "--control", target, "-o", target},
      {"convert", "coord-to-custom", Sample("coordinates.LX5"), "--template", "<X>",
       "--template-file", target, "-o", target},
      {"convert", "detail-points", "--control", "-", "-o", target},
      {"convert", "coord-to-custom", "--template-file", "-", "-o", target},
      // empty file names
      {"convert", "swap-cass-xy", "", "-o", target},
      {"convert", "swap-cass-xy", Sample("points.DAT"), "-o", ""},
      {"convert", "detail-points", Sample("observations.YS"), "--control", "", "-o", target},
  };
  for (const auto& args : cases) {
    const CliResult r = RunQlx(args);
    EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_FALSE(r.err.contains("QFSFileEngine")) << r.err.toStdString();
  }
  EXPECT_EQ(ReadBytes(target), "old");
  const CliResult unwritable =
      RunQlx({"convert", "swap-cass-xy", Sample("points.DAT"), "-o", dir.filePath("no/dir/x")});
  EXPECT_EQ(unwritable.status, 2);
}

TEST(ConvertCli, DoubleDashEndsTheOptions) {
  QTemporaryDir dir;
  WriteBytes(dir.filePath("-o"), "A,c,1,2,3\n");
  QProcess process;
  process.setWorkingDirectory(dir.path());
  const CliResult r = RunQlx(process, {"convert", "swap-cass-xy", "--", "-o"}, {});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "A,c,2,1,3\r\n");
}

TEST(ConvertCli, HelpListsEveryConversion) {
  for (const QStringList& args : {QStringList{"--help"}, QStringList{"convert", "--help"}}) {
    const CliResult r = RunQlx(args);
    EXPECT_EQ(r.status, 0);
    for (const char* name :
         {"coord-to-cass", "measured-to-cass", "coord-to-control", "measured-to-control",
          "cass-to-control", "control-to-cass", "swap-cass-xy"}) {
      EXPECT_TRUE(r.out.contains(name)) << name;
    }
  }
}

TEST(ConvertCli, Utf8AndUtf16InputsAreReadAsSuchAndSaid) {
  struct Case {
    const char* encoding;
    QByteArray input;
  };
  const Case cases[] = {
      {"UTF-8", "\xE5\x8D\x97,c,1,2,3\n"},
      {"UTF-16LE", QByteArray("\xFF\xFE\x57\x53,\0c\0,\0"
                              "1\0,\0"
                              "2\0,\0"
                              "3\0\n\0",
                              20)},
  };
  for (const Case& c : cases) {
    const CliResult r = RunQlx({"convert", "swap-cass-xy"}, c.input);
    EXPECT_EQ(r.status, 0) << c.encoding;
    EXPECT_EQ(r.out, "\xC4\xCF,c,2,1,3\r\n") << c.encoding;
    EXPECT_EQ(QString::fromUtf8(r.err),
              QStringLiteral("qlx: 标准输入: 已按 %1 编码读入；保存时写为 GBK 编码。\n")
                  .arg(QLatin1String(c.encoding)));
  }
}

TEST(ConvertCli, BytesThatAreNotGbkAreReplacedAndWarnedAbout) {
  const CliResult r = RunQlx({"convert", "swap-cass-xy"}, "A\xFF,c,1,2,3\r\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "A?,c,2,1,3\r\n");
  EXPECT_TRUE(r.err.contains("GBK")) << r.err.toStdString();
}

}  // namespace
