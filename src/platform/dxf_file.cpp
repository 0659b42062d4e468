#include "platform/dxf_file.h"

#include "dxf/dxf_writer.h"
#include "platform/output_file.h"

namespace qlx {

namespace {

class OutputFileSink : public ByteSink {
 public:
  explicit OutputFileSink(OutputFile& file) : file_(file) {}
  void Write(std::string_view bytes) override {
    file_.Write(bytes.data(), static_cast<qint64>(bytes.size()));
  }

 private:
  OutputFile& file_;
};

}  // namespace

DxfFileResult WriteDxfFile(const QString& path, std::span<const SurveyPoint> points) {
  DxfFileResult result;
  OutputFile file(path);
  if (file.Open()) {
    OutputFileSink sink(file);
    result.unmappable = WriteDxf(points, sink);
    result.ok = file.Commit();
  }
  if (!result.ok) result.error = file.Error();
  return result;
}

}  // namespace qlx
