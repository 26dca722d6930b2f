// The main program's read/write error screen: the index files it deletes stay deleted after a
// power cut while it waits for the choice.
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

}  // namespace
