#include "worktext/data_command.h"

#include <gtest/gtest.h>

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

TEST(DataCommand, BlankTextIsInputClearedAndStillNamed) {
  MemoryHost host;
  host.text = u" \r\n\r\n";
  EXPECT_EQ(RunDataCommand(*FindCommand(32902), host), CommandOutcome::Done);
  EXPECT_TRUE(host.openedKinds.empty());
  EXPECT_EQ(host.text, u"");
  EXPECT_EQ(host.pathName, u"南方CASS.DAT");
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
