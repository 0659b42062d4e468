#pragma once

#include <optional>
#include <vector>

#include "worktext/command_table.h"
#include "worktext/line_ends.h"
#include "worktext/work_text_host.h"

namespace qlx {

// Collects a converter's lines as the view would show them.
class TextSink : public LineSink {
 public:
  void Append(TextView line) override { AppendWithCrLf(text, line); }
  Text text;
};

// A work text kept in memory, with scripted answers where a window would ask the user.
class MemoryHost : public WorkTextHost {
 public:
  Text text;
  Text pathName;
  bool modified = false;
  std::vector<OpenKind> openedKinds;
  Text fileToOpen;
  bool newDocumentAnswer = true;
  std::optional<Text> formatTemplate;
  std::optional<Text> controlFile;
  int appendCalls = 0;
  std::vector<Message> shown;

  Text ReadAll() override { return text; }
  void OpenFile(OpenKind kind) override {
    openedKinds.push_back(kind);
    text = fileToOpen;
  }
  bool NewDocument() override {
    if (!newDocumentAnswer) return false;
    text.clear();
    pathName.clear();
    modified = false;
    return true;
  }
  void Clear() override { text.clear(); }
  void Append(TextView piece) override {
    ++appendCalls;
    AppendWithCrLf(text, piece);
    modified = true;
  }
  void ReplaceAll(TextView whole) override { text = WithCrLf(whole); }
  void SetPathName(TextView name) override { pathName = name; }
  void ClearPathName() override { pathName.clear(); }
  std::optional<Text> AskFormatTemplate(FormatMode) override { return formatTemplate; }
  std::optional<Text> AskControlPointFile() override { return controlFile; }
  void ShowMessage(const Message& message) override { shown.push_back(message); }
};

}  // namespace qlx
