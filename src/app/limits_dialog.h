#pragma once

#include <QDialog>
#include <vector>

#include "app/field_book_settings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qlx {

// 限差设置: the levelling class whose limits the field book is checked against, each limit
// editable, and where the run's known heights come from. Opens with the stored choice (class 2
// when there is none) and stores the choice on OK.
class LimitsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LimitsDialog(QWidget* parent = nullptr);

  // The entry "自定义" of the class box, after the four classes.
  static constexpr int kCustom = 4;

  QComboBox* classBox() const { return class_; }
  QLabel* sourceLabel() const { return source_; }
  // The editor of a limit of LimitEntries(), by its name there; nullptr for the yes-or-no one.
  QLineEdit* limitEdit(std::u16string_view name) const;
  QCheckBox* evenStationsBox() const { return evenStations_; }
  QButtonGroup* heightsGroup() const { return heights_; }  // ids: KnownHeights
  QLineEdit* controlFileEdit() const { return controlFile_; }
  QLineEdit* startHeightEdit() const { return startHeight_; }
  QLineEdit* endHeightEdit() const { return endHeight_; }
  QButtonGroup* weightGroup() const { return weight_; }  // ids: CorrectionWeight
  QLabel* errorLabel() const { return error_; }

  // The choice as it stands, or nothing (with the reason shown) while a field cannot be read.
  std::optional<FieldBookSettings> settings();
  void accept() override;

 private:
  void Show(const FieldBookSettings& settings);
  void ShowLimits(const LevellingLimits& limits);
  void OnClassChosen(int index);
  void OnLimitEdited();
  void BrowseControlFile();
  void Refuse(const QString& why);

  QComboBox* class_;
  QLabel* source_;
  std::vector<QLineEdit*> limitEdits_;  // by LimitEntries(); nullptr for the yes-or-no one
  QCheckBox* evenStations_;
  QButtonGroup* heights_;
  QLineEdit* controlFile_;
  QLineEdit* startHeight_;
  QLineEdit* endHeight_;
  QButtonGroup* weight_;
  QLabel* error_;
  int baseClass_ = 2;  // the class the shown limits started from
  bool showing_ = false;
};

}  // namespace qlx
