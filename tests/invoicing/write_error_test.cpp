// The main program's read/write error screen: the index files it deletes stay deleted after a
// power cut while it waits for the choice, and choice 3 puts both backup copies in place.
#include <gtest/gtest.h>

#include "invoicing/write_error.h"
#include "store/directory/reindex.h"
#include "tests/support/power_cut_platform.h"
#include "tests/support/session.h"

namespace {

TEST(WriteError, TheDeletedIndexFilesStayDeletedAfterAPowerCut) {
  testing_support::BasicSession<testing_support::PowerCutPlatform> session;
  session.dir.Write("INVOICE.REC", "invoices");
  for (const std::string& index : store::IndexFileNames()) session.dir.Write(index, "index");
  session.host.TakeDiskAsDurable();
  session.host.Type("4");
  session.Run([] { invoicing::ShowWriteError("INVOICE(Change 2)", 6); });
  session.host.PowerOn();  // as a power cut at the choice would leave the disk
  for (const std::string& index : store::IndexFileNames()) EXPECT_FALSE(session.dir.Exists(index)) << index;
  EXPECT_TRUE(session.dir.Exists("INVOICE.REC"));
}


TEST(WriteError, ChoiceThreePutsBothBackupsInPlaceAndStartsTheMainProgram) {
  testing_support::Session session;
  session.dir.Write("CUSTOMER.REC", "customers");
  session.dir.Write("INVOICE.REC", "invoices");
  session.dir.Write("CUSTOMER.BAK", "customer backup");
  session.dir.Write("INVOICE.BAK", "invoice backup");
  for (const std::string& index : store::IndexFileNames()) session.dir.Write(index, "index");
  session.host.Type("3");
  session.Run([] { invoicing::ShowWriteError("INVOICE(Change 2)", 6); });
  EXPECT_EQ(session.host.startedProgram, "KV.EXE");
  EXPECT_EQ(session.dir.Read("CUSTOMER.REC"), "customer backup");
  EXPECT_EQ(session.dir.Read("INVOICE.REC"), "invoice backup");
  for (const std::string& index : store::IndexFileNames()) EXPECT_FALSE(session.dir.Exists(index)) << index;
  for (const char* left : {"CUSTOMER.NEW", "INVOICE.NEW", "NEWFILES.LST"}) EXPECT_FALSE(session.dir.Exists(left)) << left;
}

}  // namespace
