#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "app/document.h"
#include "app/document_manager.h"
#include "app/recent_files.h"
#include "app/text_search.h"
#include "app/view_host.h"

class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QProgressBar;

namespace qlx {

class FindReplaceDialog;
class MessagePane;
class PlanDock;
class Prompts;
class SerialTransfers;
class WorkTextView;
struct MenuNode;

// The main window: menus, toolbar and status bar over the work-text view, and the routing of
// every command to its handler.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Prompts& prompts);
  ~MainWindow() override;

  // The menu action of a command number; recent files are 57616 and on.
  QAction* action(int id) const { return actions_.value(id); }
  // 0 the message pane, 1 " 就绪", 2 "传输".
  QLabel* statusPane(int index) const { return panes_[index]; }
  // The bar of the status bar that an upload fills.
  QProgressBar* uploadBar() const { return uploadBar_; }
  WorkTextView& view() { return *view_; }
  Document& document() { return document_; }
  DocumentManager& documents() { return documents_; }
  RecentFiles& recentFiles() { return recent_; }
  QPrinter& printer();
  FindReplaceDialog& findDialog();
  PlanDock& plan() { return *plan_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BindHandlers();
  void BuildMenus();
  void AddMenuItems(QMenu& menu, const MenuNode& popup);
  QAction* MakeCommandAction(int id, QObject* parent);
  void BuildToolBar();
  void BuildStatusBar();
  void BindEditState();
  void UpdateTitle();
  void UpdateRecentFileMenu();
  void RestoreLayout();
  void StoreLayout() const;

  void Print();
  void PrintDirect();
  void PrintOn(QPrinter& target);
  void PrintPreview();
  void PrintSetup();
  void ShowHelp();
  void ShowAbout();
  void ShowFind(bool replace);
  void FindAgain();
  void ReportSearch(bool found);
  void ShowPlan();

  Prompts& prompts_;
  Document document_;
  RecentFiles recent_;
  WorkTextView* view_;
  DocumentManager documents_;
  ViewHost host_;
  PlanDock* plan_;
  std::unique_ptr<SerialTransfers> serial_;
  std::unique_ptr<QPrinter> printer_;
  FindReplaceDialog* find_ = nullptr;
  SearchOptions lastSearch_;
  QHash<int, std::function<void()>> handlers_;
  QHash<int, QAction*> actions_;
  QMenu* fileMenu_ = nullptr;
  QAction* recentPlaceholder_ = nullptr;
  QList<QAction*> recentActions_;
  QLabel* panes_[3] = {};
  QProgressBar* uploadBar_ = nullptr;
  MessagePane* message_ = nullptr;
};

}  // namespace qlx
