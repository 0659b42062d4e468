#include "worktext/command_table.h"

#include "comm/custom_upload.h"
#include "comm/upload_format.h"
#include "compute/detail_points.h"
#include "formats/custom_text.h"
#include "formats/raw_observation_file.h"
#include "records/coordinate_files.h"

namespace qlx {

namespace {

constexpr std::u16string_view kCoord = u"数据处理 › 转换坐标数据";
constexpr std::u16string_view kMeasured = u"数据处理 › 转换测量坐标数据";
constexpr std::u16string_view kProcessing = u"数据处理";
constexpr std::u16string_view kRaw = u"数据处理 › 转换原始观测数据";
constexpr std::u16string_view kUpload = u"数据处理 › 转换成上载坐标数据";

const CommandRow kCommands[] = {
    {32902, kCoord, u"到南方CASS", u"把全站仪的坐标数据转换成南方CASS坐标文件",
     OpenKind::StationData, OpenKind::Cass, ClearingStep::Clear, u"南方CASS.DAT",
     CommandDialog::None, "coord-to-cass", "total-station coordinate data to a CASS file",
     &ConvertCoordToCass},
    {32903, kMeasured, u"到南方CASS", u"把全站仪的测量坐标数据转换成南方CASS坐标文件",
     OpenKind::StationData, OpenKind::Cass, ClearingStep::Clear, u"南方CASS.DAT",
     CommandDialog::None, "measured-to-cass", "measured coordinates to a CASS file",
     &ConvertMeasuredToCass},
    {32899, kCoord, u"到控制点", u"把全站仪的坐标数据转换成控制点文件", OpenKind::StationData,
     OpenKind::ControlPoints, ClearingStep::NewDocument, u"控制点.KZD", CommandDialog::None,
     "coord-to-control", "total-station coordinate data to a control-point file",
     &ConvertCoordToControl},
    {32904, kMeasured, u"到控制点", u"把全站仪的测量坐标数据转换成控制点文件",
     OpenKind::StationData, OpenKind::ControlPoints, ClearingStep::NewDocument, u"控制点.KZD",
     CommandDialog::None, "measured-to-control", "measured coordinates to a control-point file",
     &ConvertMeasuredToControl},
    {32872, kProcessing, u"转换南方CASS到控制点", u"把南方CASS坐标文件转换成控制点文件",
     OpenKind::Cass, OpenKind::ControlPoints, ClearingStep::NewDocument, u"", CommandDialog::None,
     "cass-to-control", "CASS file to a control-point file", &ConvertCassToControl},
    {32873, kProcessing, u"转换控制点到南方CASS", u"把控制点文件转换成南方CASS坐标文件",
     OpenKind::ControlPoints, OpenKind::Cass, ClearingStep::NewDocument, u"", CommandDialog::None,
     "control-to-cass", "control-point file to a CASS file", &ConvertControlToCass},
    {32911, kProcessing, u"交换南方CASS(XY)位置", u"交换南方CASS坐标文件中X坐标和Y坐标的位置",
     OpenKind::Cass, OpenKind::Cass, ClearingStep::ReplaceWhole, u"", CommandDialog::None,
     "swap-cass-xy", "exchange the X and Y columns of a CASS file", &SwapCassXY},
    {32889, kCoord, u"到自定义格式", u"按自定义的格式输出全站仪的坐标数据", OpenKind::StationData,
     OpenKind::Text, ClearingStep::NewDocument, u"", CommandDialog::CoordinateFormat,
     "coord-to-custom", "total-station coordinate data to text laid out by the custom template",
     &ConvertCoordToCustom},
    {32887, kMeasured, u"到自定义格式", u"按自定义的格式输出全站仪的测量坐标数据",
     OpenKind::StationData, OpenKind::Text, ClearingStep::NewDocument, u"",
     CommandDialog::CoordinateFormat, "measured-to-custom",
     "measured coordinates to text laid out by the custom template", &ConvertMeasuredToCustom},
    {32890, kRaw, u"到自定义格式", u"按自定义的格式输出全站仪的原始观测数据", OpenKind::StationData,
     OpenKind::Text, ClearingStep::NewDocument, u"", CommandDialog::RawObservationFormat,
     "raw-to-custom", "raw observations to text laid out by the custom template",
     &ConvertRawToCustom},
    {32901, kRaw, u"到碎部点计算",
     u"把全站仪的原始观测数据转换成碎部点计算用的原始观测数据文件(YS)", OpenKind::StationData,
     OpenKind::RawObservations, ClearingStep::NewDocument, u"原始观测数据.YS", CommandDialog::None,
     "raw-to-ys", "raw observations to a raw-observation (YS) file", &ConvertRawToYs},
    {32860, kProcessing, u"碎部点坐标计算", u"由原始观测数据文件(YS)和控制点文件计算碎部点坐标",
     OpenKind::RawObservations, OpenKind::Text, ClearingStep::ReplaceWhole, u"",
     CommandDialog::ControlPointFile, "detail-points",
     "detail-point coordinates from a YS file and the control points of --control FILE",
     &ComputeDetailPoints},
    {32896, kUpload, u"从南方CASS", u"把南方CASS坐标文件转换成上传到全站仪的坐标格式",
     OpenKind::Cass, OpenKind::StationData, ClearingStep::Clear, u"", CommandDialog::None,
     "cass-to-upload", "CASS file to the upload coordinate format", &ConvertCassToUpload,
     &CheckCassToUpload},
    {32915, kUpload, u"从控制点", u"把控制点文件转换成上传到全站仪的坐标格式",
     OpenKind::ControlPoints, OpenKind::StationData, ClearingStep::NewDocument, u"上载坐标格式.LX5",
     CommandDialog::None, "control-to-upload", "control-point file to the upload coordinate format",
     &ConvertControlToUpload, &CheckControlToUpload},
    {32898, kUpload, u"从自定义格式", u"把自定义格式的坐标数据转换成上传到全站仪的坐标格式",
     OpenKind::ControlPoints, OpenKind::StationData, ClearingStep::NewDocument, u"上载坐标格式.LX5",
     CommandDialog::CoordinateFormat, "custom-to-upload",
     "custom-format text to the upload coordinate format (--template)", &ConvertCustomToUpload,
     &CheckCustomToUpload},
};

}  // namespace

std::span<const CommandRow> CommandTable() { return kCommands; }

const CommandRow* FindCommand(int id) {
  for (const auto& row : kCommands) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

const CommandRow* FindCommand(std::string_view cliName) {
  for (const auto& row : kCommands) {
    if (row.cliName == cliName) return &row;
  }
  return nullptr;
}

}  // namespace qlx
