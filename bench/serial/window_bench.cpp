// Runs a total-station download in the real main window (offscreen, the port dialog answered with
// COM1) and writes the work text as File Save would, so that a driver on the far end of a pty
// pair can time it and compare the bytes.
//
// usage: qlx_serial_window_bench DEVICE OUT
// Standard error: "port open" once the download waits for data, then "complete NS" with the
// steady clock's nanoseconds when the text holds the end mark's chunk and the port is closed.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "app/commands.h"
#include "app/main_window.h"
#include "app/work_text_view.h"
#include "platform/settings_store.h"
#include "platform/work_text_io.h"
#include "scripted_prompts.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: qlx_serial_window_bench DEVICE OUT\n", stderr);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The user's settings and data folder stay untouched; the recovery file is written all the same.
  QTemporaryDir home;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
  qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());

  using namespace qlx;
  WriteStoredCommDevice(0, QString::fromLocal8Bit(argv[1]));
  ScriptedPrompts prompts;
  // The dialog's fastest choice; a pty carries the bytes as fast as they come anyway.
  prompts.commAnswers = {CommIndices{0, 4, 2, 0, 0}};
  MainWindow window(prompts);
  window.action(cmd::kDownloadTotalStation)->trigger();
  if (window.statusPane(1)->text() != QStringLiteral("端口已打开,开始接收数据.......!")) return 1;
  std::fputs("port open\n", stderr);

  // The document is named when the end mark's chunk comes; the port closes right after it.
  QTimer closed;
  closed.setInterval(0);
  QObject::connect(&closed, &QTimer::timeout, [&] {
    if (window.statusPane(1)->text() != QStringLiteral("端口已关闭")) return;
    closed.stop();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(stderr, "complete %lld\n",
                 static_cast<long long>(std::chrono::nanoseconds(now).count()));
    WorkTextFileWriter out(QString::fromLocal8Bit(argv[2]));
    bool written = out.Open();
    if (written) {
      out.Write(window.view().ReadAll());
      written = out.Commit();
    }
    QApplication::exit(written ? 0 : 1);
  });
  QObject::connect(&window.document(), &Document::titleChanged, &closed,
                   qOverload<>(&QTimer::start));
  return app.exec();
}
