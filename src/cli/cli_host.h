#pragma once

#include <QString>

#include "platform/work_text_io.h"
#include "worktext/work_text_host.h"

namespace qlx {

// The arguments of qlx convert; an option not given is empty.
struct ConvertOptions {
  QString name;
  std::optional<QString> input;         // standard input when not given
  std::optional<QString> output;        // -o; standard output when not given
  std::optional<QString> templateText;  // --template
  std::optional<QString> templateFile;  // --template-file
  std::optional<QString> controlFile;   // --control

  QString InputPath() const { return input.value_or(QStringLiteral("-")); }
};

// The command line's work text: the input file, read once, and the output written as it comes.
// The output is opened by the command's clearing step, so a command that ends before it (an
// empty input, a missing control-point file) writes and creates nothing.
class CliHost : public WorkTextHost {
 public:
  CliHost(Text input, const ConvertOptions& options, WorkTextFileWriter& output);

  Text ReadAll() override;
  void OpenFile(OpenKind) override {}
  bool NewDocument() override { return OpenOutput(OutputFile::Delivery::AsWritten); }
  void Clear() override { OpenOutput(OutputFile::Delivery::AsWritten); }
  void Append(TextView text) override { output_.Write(text); }
  void ReplaceAll(TextView text) override { output_.Write(text); }
  std::unique_ptr<WholeResult> BeginWholeResult() override;
  void SetPathName(TextView) override {}
  void ClearPathName() override {}
  std::optional<Text> AskFormatTemplate(FormatMode mode) override;
  std::optional<Text> AskControlPointFile() override;
  void ShowMessage(const Message& message) override;
  // Opens the output, as the clearing step would, to learn what it is.
  bool UndoesFailedResult() override {
    return OpenOutput(OutputFile::Delivery::AsWritten) && output_.WritesOnlyOnCommit();
  }

 private:
  bool OpenOutput(OutputFile::Delivery delivery);

  Text input_;
  const ConvertOptions& options_;
  WorkTextFileWriter& output_;
  std::optional<bool> outputOpened_;
};

void PrintError(const QString& text);
// Says that the output cannot be written, and why; gives the exit status for it.
int CannotWrite(const QString& path, const QString& reason);
// What a command says when its input is empty and it has written nothing.
QString EmptyInputMessage();
// Reads a file named on the command line ("-": standard input) and says on standard error what
// reading it changed: bytes replaced, an encoding other than GBK. When it cannot be read, says so
// with `cannotRead` (%1 the name, %2 the reason) and gives nothing.
std::optional<Text> ReadNamedFile(
    const QString& path, const QString& cannotRead = QStringLiteral("qlx: cannot read %1: %2"));

}  // namespace qlx
