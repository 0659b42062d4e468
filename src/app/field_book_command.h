#pragma once

namespace qlx {

class Document;
class Prompts;
class WorkTextHost;

// 转换电子水准仪数据 › 到标准手簿: the digital-level records of the work text, or of the file the
// user opens when it is empty, to the field book workbook in a file the user names, which then
// opens in the desktop's spreadsheet application. The work text stays as it is.
void LevelToFieldBook(WorkTextHost& host, const Document& document, Prompts& prompts);

}  // namespace qlx
