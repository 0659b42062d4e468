#pragma once

namespace qlx {

class Document;
class Prompts;
class WorkTextHost;

// 转换电子水准仪数据 › 到标准手簿: the digital-level records of the work text, or of the file the
// user opens when it is empty, to the field book workbook in a file the user names, which then
// opens in the desktop's spreadsheet application. The book is checked against the limits of
// 限差设置, which is asked first when the user has never chosen a class, and the message says
// what the check found. The work text stays as it is.
void LevelToFieldBook(WorkTextHost& host, const Document& document, Prompts& prompts);

}  // namespace qlx
