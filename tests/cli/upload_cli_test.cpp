#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_runner.h"

namespace {

TEST(UploadCli, ControlPointsBecomeFramedBlocksThatReadBack) {
  const CliResult upload = RunQlx({"convert", "control-to-upload", Sample("control.KZD")});
  ASSERT_EQ(upload.status, 0) << upload.err.toStdString();
  EXPECT_EQ(upload.out.count("\x03\r\n"), 2);
  EXPECT_TRUE(upload.out.startsWith("\x02_+K1        _ x+003456123_ y+000512345_ z+000045210_"));
  const CliResult back = RunQlx({"convert", "coord-to-control"}, upload.out);
  EXPECT_EQ(back.out, ReadBytes(Sample("control.KZD")));
}

TEST(UploadCli, OverlongIntegerIsReportedOncePerNumberAndTheOutputStillWritten) {
  QTemporaryDir dir;
  const QString out = dir.filePath("up.LX5");
  const CliResult r =
      RunQlx({"convert", "cass-to-upload", "-o", out}, "P1,,1234567.0,2,12345678\r\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.count("整数不能大于6位有效数字！"), 2) << r.err.toStdString();
  EXPECT_TRUE(ReadBytes(out).startsWith("\x02_+P1        _ x+000002000_ y_ z_"));
}

}  // namespace

namespace {

TEST(UploadCli, CustomTextFollowsTheGivenTemplateAndARefusedTemplateWritesNothing) {
  const CliResult r =
      RunQlx({"convert", "custom-to-upload", "--template", "<Text>< , ><X>< , ><Y>< , ><H>"},
             "P1,1.5,2.5,3\r\n");
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.startsWith("\x02_+P1        _ x+000001500_ y+000002500_ z+000003000_"));

  QTemporaryDir dir;
  const QString out = dir.filePath("up.LX5");
  const CliResult refused =
      RunQlx({"convert", "custom-to-upload", "--template", "< , >", "-o", out}, "P1,1,2,3\r\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_FALSE(refused.err.isEmpty());
  EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
