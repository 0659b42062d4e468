#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "worktext/line_ends.h"
#include "worktext/work_text_host.h"

namespace qlx::fuzz {

// A work text held in memory, whose user goes ahead at every question: File New is never
// cancelled, the designer confirms the given template, the file dialog gives the control points.
class MemoryHost : public WorkTextHost {
 public:
  MemoryHost(Text text, Text pathName, Text formatTemplate, Text controlPointFile)
      : text(std::move(text)),
        pathName(std::move(pathName)),
        formatTemplate_(std::move(formatTemplate)),
        controlPointFile_(std::move(controlPointFile)) {}

  Text text;
  Text pathName;
  std::vector<OpenKind> openedKinds;
  std::vector<Message> messages;

  Text ReadAll() override { return text; }
  void OpenFile(OpenKind kind) override { openedKinds.push_back(kind); }
  bool NewDocument() override {
    text.clear();
    pathName.clear();
    return true;
  }
  void Clear() override { text.clear(); }
  void Append(TextView piece) override { AppendWithCrLf(text, piece); }
  void ReplaceAll(TextView whole) override { text = WithCrLf(whole); }
  void SetPathName(TextView name) override { pathName = name; }
  std::optional<Text> AskFormatTemplate(FormatMode) override { return formatTemplate_; }
  std::optional<Text> AskControlPointFile() override { return controlPointFile_; }
  void ShowMessage(const Message& message) override { messages.push_back(message); }

 private:
  Text formatTemplate_;
  Text controlPointFile_;
};

}  // namespace qlx::fuzz
