#pragma once

#include <QString>

#include "platform/work_text_io.h"
#include "worktext/work_text_host.h"

namespace qlx {

struct ConvertOptions {
  QString name;
  QString input = QStringLiteral("-");
  QString output = QStringLiteral("-");
  std::optional<Text> formatTemplate;
  QString controlFile;
};

// The command line's work text: the input file, read once, and the output written as it comes.
class CliHost : public WorkTextHost {
 public:
  CliHost(Text input, const ConvertOptions& options, WorkTextFileWriter& output);

  Text ReadAll() override;
  void OpenFile(OpenKind) override {}
  bool NewDocument() override { return true; }
  void Clear() override {}
  void Append(TextView text) override { output_.Write(text); }
  void ReplaceAll(TextView text) override { output_.Write(text); }
  void SetPathName(TextView) override {}
  void ClearPathName() override {}
  std::optional<Text> AskFormatTemplate(FormatMode mode) override;
  std::optional<Text> AskControlPointFile() override;
  void ShowMessage(const Message& message) override;

 private:
  Text input_;
  const ConvertOptions& options_;
  WorkTextFileWriter& output_;
};

void PrintError(const QString& text);
// Says on standard error what reading a file changed: bytes replaced, an encoding other than GBK.
void ReportRead(const QString& path, const LoadedFile& file);

}  // namespace qlx
