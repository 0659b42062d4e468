#include "app/commands.h"

#include <QKeyCombination>

#include "platform/work_text_io.h"
#include "worktext/command_table.h"

namespace qlx {

namespace {

struct ShellCommand {
  int id;
  const char16_t* text;
};

// The shell's texts, and those of commands that are not data commands of the core.
const ShellCommand kTexts[] = {
    {cmd::kFileNew, u"新建(&N)\tCtrl+N"},
    {cmd::kFileOpen, u"打开(&O)...\tCtrl+O"},
    {cmd::kFileSave, u"保存\tCtrl+S"},
    {cmd::kFileSaveAs, u"另存为(&A)..."},
    {cmd::kFilePrint, u"打印(&P)...\tCtrl+P"},
    {cmd::kFilePrintPreview, u"打印预览(&V)"},
    {cmd::kFilePrintSetup, u"打印设置(&R)..."},
    {cmd::kRecentFile, u"Recent File"},
    {cmd::kAppExit, u"退出(&X)"},
    {cmd::kEditUndo, u"撤销(&U)\tCtrl+Z"},
    {cmd::kEditCut, u"剪切(&T)\tCtrl+X"},
    {cmd::kEditCopy, u"复制(&C)\tCtrl+C"},
    {cmd::kEditPaste, u"粘贴(&P)\tCtrl+V"},
    {cmd::kEditPasteSpecial, u"选择性粘贴(&S)..."},
    {cmd::kEditSelectAll, u"全选(&L)\tCtrl+A"},
    {cmd::kEditFind, u"查找(&F)\tCtrl+F"},
    {cmd::kEditRepeat, u"查找下一个\tF3"},
    {cmd::kEditReplace, u"替换(&E)\tCtrl+H"},
    {32851, u"下载全站仪数据"},
    {32852, u"下载电子水准仪数据"},
    {32865, u"上传坐标数据到全站仪"},
    {cmd::kLevelToCustomText, u"到自定义文本格式"},
    {32909, u"到标准手簿"},
    {cmd::kHelp, u"帮助(&A)"},
    {cmd::kAppAbout, u"关于  QLX..."},
    {cmd::kFileExportDxf, u"导出DXF..."},
    {cmd::kPlanView, u"点位图"},
};

struct Accelerator {
  int id;
  QKeyCombination keys;
};

// Several keys may run one command; the first is the one the menu shows.
const Accelerator kAccelerators[] = {
    {cmd::kFileNew, Qt::CTRL | Qt::Key_N},           {cmd::kFileOpen, Qt::CTRL | Qt::Key_O},
    {cmd::kFileSave, Qt::CTRL | Qt::Key_S},          {cmd::kFilePrint, Qt::CTRL | Qt::Key_P},
    {cmd::kEditUndo, Qt::CTRL | Qt::Key_Z},          {cmd::kEditUndo, Qt::ALT | Qt::Key_Backspace},
    {cmd::kEditCut, Qt::CTRL | Qt::Key_X},           {cmd::kEditCut, Qt::SHIFT | Qt::Key_Delete},
    {cmd::kEditCopy, Qt::CTRL | Qt::Key_C},          {cmd::kEditCopy, Qt::CTRL | Qt::Key_Insert},
    {cmd::kEditPaste, Qt::CTRL | Qt::Key_V},         {cmd::kEditPaste, Qt::SHIFT | Qt::Key_Insert},
    {cmd::kEditSelectAll, Qt::CTRL | Qt::Key_A},     {cmd::kEditFind, Qt::CTRL | Qt::Key_F},
    {cmd::kEditRepeat, QKeyCombination(Qt::Key_F3)}, {cmd::kEditReplace, Qt::CTRL | Qt::Key_H},
};

}  // namespace

QString CommandText(int id) {
  if (const CommandRow* row = FindCommand(id)) return ToQString(row->menuText);
  for (const auto& command : kTexts) {
    if (command.id == id) return QString::fromUtf16(command.text);
  }
  return QString();
}

QList<QKeySequence> CommandShortcuts(int id) {
  QList<QKeySequence> keys;
  for (const auto& accelerator : kAccelerators) {
    if (accelerator.id == id) keys << QKeySequence(accelerator.keys);
  }
  return keys;
}

}  // namespace qlx
