#include "worktext/data_command.h"

#include <gtest/gtest.h>

#include <map>

#include "test_hosts.h"
#include "worktext/line_ends.h"

namespace qlx {
namespace {

const Text kCoordinates = u"\x02H_+P1_x1000_y2000_z3000_ FFFFF\r\n";

TEST(DataCommand, EmptyTextOpensAFileOfTheCommandsKind) {
  MemoryHost host;
  host.fileToOpen = u"P1,5,1,2,3\r\n";
  EXPECT_EQ(RunDataCommand(*FindCommand(32872), host), CommandOutcome::Done);
  EXPECT_EQ(host.openedKinds, std::vector<OpenKind>{OpenKind::Cass});
  EXPECT_EQ(host.text, u"P1,2,1,3\r\n");
}

TEST(DataCommand, StillEmptyAfterOpenEndsSilentlyWithNothingNamed) {
  MemoryHost host;
  EXPECT_EQ(RunDataCommand(*FindCommand(32902), host), CommandOutcome::NoInput);
  EXPECT_EQ(host.openedKinds, std::vector<OpenKind>{OpenKind::StationData});
  EXPECT_EQ(host.pathName, u"");
  EXPECT_FALSE(host.modified);
}

// A text without a line that holds more than white space is empty to a command, and so is such a
// file: the command opens one, and ends when it is blank too.
TEST(DataCommand, BlankTextIsEmpty) {
  MemoryHost host;
  host.text = u" \r\n\t\r\n\u3000";
  host.fileToOpen = u"P1,5,1,2,3\r\n";
  EXPECT_EQ(RunDataCommand(*FindCommand(32872), host), CommandOutcome::Done);
  EXPECT_EQ(host.openedKinds, std::vector<OpenKind>{OpenKind::Cass});
  EXPECT_EQ(host.text, u"P1,2,1,3\r\n");

  MemoryHost blankFile;
  blankFile.fileToOpen = u"\r\n  \r\n";
  EXPECT_EQ(RunDataCommand(*FindCommand(32902), blankFile), CommandOutcome::NoInput);
  EXPECT_EQ(blankFile.openedKinds, std::vector<OpenKind>{OpenKind::StationData});
  EXPECT_EQ(blankFile.text, u"\r\n  \r\n");
  EXPECT_EQ(blankFile.pathName, u"");
}

TEST(DataCommand, CancelledSaveQuestionLeavesEverythingAsItWas) {
  MemoryHost host;
  host.text = kCoordinates;
  host.pathName = u"科洛瑞全站仪.LX5";
  host.modified = true;
  host.newDocumentAnswer = false;
  EXPECT_EQ(RunDataCommand(*FindCommand(32899), host), CommandOutcome::Cancelled);
  EXPECT_EQ(host.text, kCoordinates);
  EXPECT_EQ(host.pathName, u"科洛瑞全站仪.LX5");
}

TEST(DataCommand, ClearingStepsAndDefaultNames) {
  MemoryHost host;
  host.text = kCoordinates;
  host.pathName = u"/data/old.LX5";
  EXPECT_EQ(RunDataCommand(*FindCommand(32899), host), CommandOutcome::Done);
  EXPECT_EQ(host.text, u"P1,1.000,2.000,3.000\r\n");
  EXPECT_EQ(host.pathName, u"控制点.KZD");

  host.text = u"P1,5,1,2,3";
  host.pathName = u"/data/a.DAT";
  host.modified = false;
  host.appendCalls = 0;
  EXPECT_EQ(RunDataCommand(*FindCommand(32911), host), CommandOutcome::Done);
  EXPECT_EQ(host.text, u"P1,5,2,1,3\r\n");
  EXPECT_EQ(host.pathName, u"/data/a.DAT");  // the swap keeps the opened file's name
  EXPECT_EQ(host.appendCalls, 0);
}

// What each row leaves the document named after a run on a file of its input kind: its default
// name, the input's own name (kept only where the result is the same kind of data), or no file.
TEST(DataCommand, EveryRowNamesItsResultOrLeavesNoFileWhenTheKindOfDataChanged) {
  const Text input = u"/data/input";
  const std::map<int, Text> nameAfter = {
      {32902, u"南方CASS.DAT"},
      {32903, u"南方CASS.DAT"},
      {32899, u"控制点.KZD"},
      {32904, u"控制点.KZD"},
      {32872, u""},
      {32873, u""},
      {32911, input},
      {32889, u""},
      {32887, u""},
      {32890, u""},
      {32901, u"原始观测数据.YS"},
      {32860, u""},
      {32896, u""},
      {32915, u"上载坐标格式.LX5"},
      {32898, u"上载坐标格式.LX5"},
  };
  for (const CommandRow& row : CommandTable()) {
    SCOPED_TRACE(row.id);
    const auto expected = nameAfter.find(row.id);
    ASSERT_NE(expected, nameAfter.end()) << "no name decided for this row";
    MemoryHost host;
    // One line that every converter reads without a data error: its code is a number, since a
    // control-point file has X there, and the template reads it as the name alone.
    host.text = u"1001,17,45.3020,85.0000,12.345,1.5,1.6,K1,K2\r\n";
    host.pathName = input;
    host.formatTemplate = u"<Text><换行>";
    host.controlFile = u"K1,1000,2000,50\r\nK2,1100,2000,50\r\n";
    EXPECT_EQ(RunDataCommand(row, host), CommandOutcome::Done);
    EXPECT_EQ(host.pathName, expected->second);
  }
}

TEST(DataCommand, ManyLinesReachTheHostInFewPiecesWithTheSameText) {
  Text input;
  Text expected;
  for (int i = 0; i < 200000; ++i) {
    input += u"P,c,1,2,3\r\n";
    expected += u"P,2,1,3\r\n";
  }
  MemoryHost host;
  host.text = input;
  RunDataCommand(*FindCommand(32872), host);
  EXPECT_EQ(host.text, expected);
  EXPECT_LT(host.appendCalls, 10);
}

TEST(CommandTable, NamesAndNumbersAreUnique) {
  const auto table = CommandTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(FindCommand(table[i].id), &table[i]);
    EXPECT_EQ(FindCommand(table[i].cliName), &table[i]);
    EXPECT_NE(table[i].convert, nullptr);
  }
}

}  // namespace
}  // namespace qlx
