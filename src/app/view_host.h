#pragma once

#include "worktext/work_text_host.h"

namespace qlx {

class DocumentManager;
class Prompts;
class WorkTextView;

// The window's view as the place where data commands read and write the work text.
class ViewHost : public WorkTextHost {
 public:
  ViewHost(WorkTextView& view, DocumentManager& documents, Prompts& prompts);

  Text ReadAll() override;
  void OpenFile(OpenKind kind) override;
  bool NewDocument() override;
  void Clear() override;
  void Append(TextView text) override;
  void ReplaceAll(TextView text) override;
  void SetPathName(TextView defaultName) override;
  void ClearPathName() override;
  std::optional<Text> AskFormatTemplate(FormatMode mode) override;
  std::optional<Text> AskControlPointFile() override;
  void ShowMessage(const Message& message) override;

 private:
  WorkTextView& view_;
  DocumentManager& documents_;
  Prompts& prompts_;
};

}  // namespace qlx
