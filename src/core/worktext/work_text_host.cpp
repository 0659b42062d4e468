#include "worktext/work_text_host.h"

namespace qlx {

namespace {

class GatheredWholeResult : public WholeResult {
 public:
  explicit GatheredWholeResult(WorkTextHost& host) : host_(host) {}

  void Append(TextView crLfPiece) override { text_ += crLfPiece; }
  void Commit() override {
    host_.Clear();
    host_.ReplaceAll(text_);
  }

 private:
  WorkTextHost& host_;
  Text text_;
};

}  // namespace

std::unique_ptr<WholeResult> WorkTextHost::BeginWholeResult() {
  return std::make_unique<GatheredWholeResult>(*this);
}

}  // namespace qlx
