#include "cli/cli_host.h"

#include "cli/exit_status.h"
#include "platform/console.h"
#include "platform/settings_store.h"

namespace qlx {

void PrintError(const QString& text) { WriteText(StandardStream::Error, text + u'\n'); }

std::optional<Text> ReadNamedFile(const QString& path, const QString& cannotRead) {
  LoadedFile file = ReadWorkTextFile(path);
  if (!file.ok) {
    PrintError(cannotRead.arg(path, file.error));
    return std::nullopt;
  }
  const QString name = path == QStringLiteral("-") ? QStringLiteral("标准输入") : path;
  const Text notice = EncodingNotice(file.encoding);
  if (!notice.empty()) PrintError(QStringLiteral("qlx: %1: %2").arg(name, ToQString(notice)));
  if (file.replaced > 0) {
    PrintError(QStringLiteral("qlx: %1: %2")
                   .arg(name, ToQString(ReplacedBytesWarning(file.replaced, file.encoding))));
  }
  return std::move(file.text);
}

int CannotWrite(const QString& path, const QString& reason) {
  PrintError(QStringLiteral("qlx: cannot write %1: %2").arg(path, reason));
  return kUsageError;
}

QString EmptyInputMessage() { return QStringLiteral("输入为空，未写出任何内容"); }

namespace {

// A whole result streamed into the output, which holds it aside until the command has ended well
// and the output is committed.
class OutputWholeResult : public WholeResult {
 public:
  explicit OutputWholeResult(WorkTextFileWriter& output) : output_(output) {}
  void Append(TextView crLfPiece) override { output_.Write(crLfPiece); }
  void Commit() override {}

 private:
  WorkTextFileWriter& output_;
};

}  // namespace

CliHost::CliHost(Text input, const ConvertOptions& options, WorkTextFileWriter& output)
    : input_(std::move(input)), options_(options), output_(output) {}

// The command reads its input once; handing it over spares a copy of a large file.
Text CliHost::ReadAll() { return std::move(input_); }

bool CliHost::OpenOutput(OutputFile::Delivery delivery) {
  if (!outputOpened_) outputOpened_ = output_.Open(delivery);
  return *outputOpened_;
}

std::unique_ptr<WholeResult> CliHost::BeginWholeResult() {
  OpenOutput(OutputFile::Delivery::WholeOnCommit);
  return std::make_unique<OutputWholeResult>(output_);
}

std::optional<Text> CliHost::AskFormatTemplate(FormatMode) {
  if (options_.templateText) return ToText(*options_.templateText);
  if (!options_.templateFile) return ReadStoredTemplate();
  std::optional<Text> format = ReadNamedFile(*options_.templateFile);
  if (!format) return std::nullopt;
  // As "$(cat FILE)" would give it: the line end an editor puts at the end is no part of it.
  while (!format->empty() && (format->back() == u'\n' || format->back() == u'\r')) {
    format->pop_back();
  }
  return format;
}

std::optional<Text> CliHost::AskControlPointFile() {
  if (!options_.controlFile) {
    PrintError(QStringLiteral("qlx: 此命令需要 --control 控制点文件"));
    return std::nullopt;
  }
  return ReadNamedFile(*options_.controlFile, QStringLiteral("不能打开控制点文件'%1': %2"));
}

void CliHost::ShowMessage(const Message& message) { PrintError(ToQString(message.text)); }

}  // namespace qlx
