#include <QApplication>
#include <QIcon>

#include "app/main_window.h"
#include "app/qt_prompts.h"
#include "app/qt_translations.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("QLX"));
  QApplication::setOrganizationName(QStringLiteral("QLXW"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/qlx/qlx.png")));
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));

  // Qt's own buttons and dialogs speak the language of the rest of the window.
  const auto qtTexts = qlx::LoadQtChineseTranslations(qlx::QtTranslationFolders());
  if (qtTexts) QApplication::installTranslator(qtTexts.get());

  qlx::QtPrompts prompts;
  qlx::MainWindow window(prompts);
  prompts.SetParent(&window);
  window.show();
  // A file that cannot be opened is reported and leaves an untitled document.
  const qlx::ProgramArguments given = qlx::ReadProgramArguments(argc, argv);
  if (!given.refused.isNull()) {
    prompts.ShowWarning(qlx::RefusedArgumentMessage(given.refused));
  } else if (!given.arguments.isEmpty()) {
    window.documents().OpenPath(given.arguments[0]);
  }
  return app.exec();
}
