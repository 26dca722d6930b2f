// kvprint on the programs' own printouts and on hand-made jobs of the printer codes: the PDF read
// back with pdftotext holds each line's text at its place on the form, a page for each form feed,
// condensed lines of 132 characters on one line, and the box characters as box characters.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/printer.h"
#include "platform/cp437.h"
#include "platform/job_marks.h"
#include "tools/kvprint/label_sheet.h"
#include "reports/functions/mailing_label.h"
#include "reports/report_main.h"
#include "store/records/record_files.h"
#include "tests/reports/income_fixture.h"
#include "tests/reports/print_fixture.h"
#include "tests/tools/kvprint_support.h"

namespace {

using kvprint_test::kCondensedPitch;
using kvprint_test::kPicaPitch;
using kvprint_test::LineText;
using kvprint_test::PdfWords;
using kvprint_test::RunKvprint;
using testing_support::Session;
using testing_support::TempDir;

#define SKIP_WITHOUT_PDFTOTEXT()                                                            \
  if (!kvprint_test::HavePdftotext()) {                                                     \
    GTEST_SKIP() << "pdftotext is not installed (Debian package poppler-utils): PDF unread"; \
  }

std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// A printed line as the test reads the job: its text (UTF-8) and the pitch of its characters.
struct ModelLine {
  std::string text;
  bool pica = false;       // some characters at 10 cpi
  bool condensed = false;  // some condensed
  bool doubleWide = false; // some double width
};
using ModelPage = std::vector<ModelLine>;

// The pages of a job whose lines fit the carriage: a form feed or 66 lines end a page (the last one
// only when something is printed on it), code 15
// starts condensed print and 18 ends it, 14 and Esc 14 double width to the line's end, Esc P
// changes nothing, and other codes take no place.
std::vector<ModelPage> ModelPages(const std::string& job) {
  std::vector<ModelPage> pages(1, ModelPage(1));
  bool condensed = false, doubleWide = false, afterEsc = false;
  for (char c : job) {
    ModelPage& page = pages.back();
    if (afterEsc) {
      afterEsc = false;
      if (c == '\x0E') doubleWide = true;
      continue;
    }
    switch (c) {
      case '\x1B': afterEsc = true; break;
      case '\x0F': condensed = true; break;
      case '\x12': condensed = false; break;
      case '\x0E': doubleWide = true; break;
      case '\n':
        doubleWide = false;
        if (page.size() == 66) pages.emplace_back();
        pages.back().emplace_back();
        break;
      case '\f':
        doubleWide = false;
        pages.emplace_back(1);
        break;
      default:
        if (static_cast<unsigned char>(c) < 32) break;
        ModelLine& line = page.back();
        platform::AppendUtf8(line.text, platform::Cp437ToUnicode(static_cast<uint8_t>(c)));
        if (c != ' ') (doubleWide ? line.doubleWide : condensed ? line.condensed : line.pica) = true;
    }
  }
  // The page in progress at the end is printed only when something is on it.
  if (std::all_of(pages.back().begin(), pages.back().end(), [](const ModelLine& line) {
        return line.text.find_first_not_of(' ') == std::string::npos;
      })) {
    pages.pop_back();
  }
  for (ModelPage& page : pages) {
    for (ModelLine& line : page) line.text.erase(line.text.find_last_not_of(' ') + 1);
  }
  return pages;
}

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// Prints a job through kvprint into the directory; the PDF's path.
std::string PrintJob(const TempDir& dir, const std::string& name, const std::string& job,
                     const std::vector<std::string>& options = {}) {
  dir.Write(name + ".PRN", job);
  std::vector<std::string> args = {dir.File(name + ".PRN"), "-o", dir.File(name + ".pdf")};
  args.insert(args.end(), options.begin(), options.end());
  kvprint_test::Outcome run = RunKvprint(args);
  EXPECT_EQ(run.status, 0) << run.err;
  return dir.File(name + ".pdf");
}

// Every line of a job at its place on its page, and as many pages: a line in one pitch is read in
// the columns of that pitch; a line of mixed pitches must hold its characters in their order.
void ExpectJobInPdf(const std::string& job, const std::string& pdf) {
  const auto expected = ModelPages(job);
  const auto words = PdfWords(pdf);
  ASSERT_EQ(kvprint_test::PdfPages(pdf), static_cast<int>(expected.size()));
  for (size_t page = 0; page < expected.size(); ++page) {
    for (size_t n = 0; n < 66; ++n) {
      const ModelLine line = n < expected[page].size() ? expected[page][n] : ModelLine{};
      const int pageNumber = static_cast<int>(page) + 1;
      const int lineNumber = static_cast<int>(n);
      if (line.pica + line.condensed + line.doubleWide > 1 || line.doubleWide) {
        EXPECT_EQ(WithoutBlanks(LineText(words, pageNumber, lineNumber, kCondensedPitch)), WithoutBlanks(line.text))
            << "page " << pageNumber << ", line " << n + 1 << " (mixed pitches)";
      } else {
        EXPECT_EQ(LineText(words, pageNumber, lineNumber, line.condensed ? kCondensedPitch : kPicaPitch), line.text)
            << "page " << pageNumber << ", line " << n + 1;
      }
    }
  }
}

TEST(KvprintPdf, IncomeSummaryOfTheReportsProgramReadsAsPrinted) {
  SKIP_WITHOUT_PDFTOTEXT();
  Session session;
  income_test::WriteFixture(session);
  income_test::HandOffIncome(session);
  income_test::WriteSettings(session, {{15, "\xCD"}});  // rules of double box lines
  session.host.Type("1{Enter}{F5}");
  session.Run(control::ReportMain);
  ASSERT_EQ(session.host.printJobs.size(), 1u);
  const std::string& job = session.host.printJobs[0];

  const std::string pdf = PrintJob(session.dir, "INCOME", job);
  ExpectJobInPdf(job, pdf);
  const auto words = PdfWords(pdf);
  EXPECT_EQ(kvprint_test::PdfPages(pdf), static_cast<int>(std::count(job.begin(), job.end(), '\f')));
  EXPECT_EQ(LineText(words, 1, 0, kPicaPitch), [] {
    std::string rule;
    for (int i = 0; i < 79; ++i) rule += "═";
    return rule;
  }()) << "the box character as itself";
  EXPECT_EQ(LineText(words, 1, 2, kPicaPitch), Blanks(28) + "GROSS INCOME DATA");
}

TEST(KvprintPdf, LabelSheetOfPrintLabelRunsOnOverTheForm) {
  SKIP_WITHOUT_PDFTOTEXT();
  Session session;
  income_test::WriteFixture(session);
  income_test::WriteSettings(session, {{31, "5"}});  // labels from column 5
  const auto customers = income_test::FixtureCustomers();
  income_test::RunAfterStartUp(session, [&] {
    // Twelve labels of six lines: the eleventh fills the form, the twelfth goes on to the next.
    for (size_t n = 0; n < 12; ++n) {
      store::CustomerBuffer = customers[n % customers.size()];
      reports::PrintLabel();
    }
    common::EndPrintJob();
  });
  ASSERT_EQ(session.host.printJobs.size(), 1u);
  const std::string& job = session.host.printJobs[0];
  ASSERT_EQ(std::count(job.begin(), job.end(), '\f'), 0);

  const std::string pdf = PrintJob(session.dir, "LABELS", job);
  ExpectJobInPdf(job, pdf);
  const auto words = PdfWords(pdf);
  EXPECT_EQ(LineText(words, 1, 0, kPicaPitch), Blanks(4) + "JOHN SMITH");
  EXPECT_EQ(LineText(words, 2, 0, kPicaPitch), Blanks(4) + "MARY JONES") << "label 12 at the top of the next form";
}

// The reports program's own ledger of all invoices and a statement under a letterhead of box
// and shade characters with its double-width title, as the test platform recorded them.
TEST(KvprintPdf, LedgerAndStatementOfTheReportsProgramReadAsPrinted) {
  SKIP_WITHOUT_PDFTOTEXT();
  struct Printout {
    const char* what;
    std::string keys;
    std::vector<std::pair<int, std::string>> settings;  // KV.CNF lines changed from the defaults
  };
  const Printout kPrintouts[] = {
      {"ledger of all invoices", "I1{Enter}{Wait 2}", {{29, "NO "}, {30, "0"}}},
      {"statement of one invoice", "SI102{Enter}{Wait 1}Y",
       {{15, "\xCD"}, {16, "\xB0"}, {17, "\xB2"}, {59, "YES"}}},
  };
  for (const Printout& p : kPrintouts) {
    SCOPED_TRACE(p.what);
    Session session;
    print_test::WriteFixture(session);
    income_test::WriteSettings(session, p.settings);
    session.host.Type(p.keys);
    session.Run(control::ReportMain);
    const std::string& job = session.host.printed;
    ASSERT_FALSE(job.empty());
    const std::string pdf = PrintJob(session.dir, "REPORT", job);
    ExpectJobInPdf(job, pdf);
    EXPECT_EQ(kvprint_test::PdfPages(pdf), static_cast<int>(std::count(job.begin(), job.end(), '\f')));
  }
}

// A ledger page as the invoice lists print it: the heading in 10 cpi, the column line and every
// invoice line in condensed print, 132 characters wide, a form feed after each page.
TEST(KvprintPdf, LedgerPagesHoldTheirCondensedLinesWhole) {
  SKIP_WITHOUT_PDFTOTEXT();
  TempDir dir;
  auto invoiceLine = [](int n) {
    std::string line = "SMITH, JOHN" + Blanks(19) + " " + std::to_string(100 + n) + "    01/05/96 01/20/96   3 ";
    while (line.size() < 124) line += std::to_string(line.size() % 10);
    return line + "1,234.5" + std::to_string(n);
  };
  auto heading = [](int page) {
    return Lines({"\x12", "\x1BP", "03/15/96" + Blanks(21) + "INVOICE LIST - ALL INVOICES" + Blanks(12) +
                                       "Page: " + std::to_string(page),
                  Blanks(23) + "From: 01/01/96 To: 03/15/96",
                  "\x0F" "Customer Name" + Blanks(18) + "Inv#   Date     Paid   Emp#   Purchases",
                  "\x12" + Repeat('\xC4', 75)});
  };
  std::string job = heading(1);
  for (int n = 1; n <= 3; ++n) job += Lines({"\x0F" + invoiceLine(n)});
  job += "\f" + heading(2) + Lines({"\x0F" + invoiceLine(4), "\x0F", "TOTALS OF THIS INVOICE LIST"}) + "\x12\f";
  ASSERT_EQ(invoiceLine(1).size(), 132u);

  const std::string pdf = PrintJob(dir, "LEDGER", job);
  const auto words = PdfWords(pdf);
  EXPECT_EQ(kvprint_test::PdfPages(pdf), 2) << "one page for each form feed";
  for (int page = 1; page <= 2; ++page) {
    EXPECT_EQ(LineText(words, page, 2, kPicaPitch),
              "03/15/96" + Blanks(21) + "INVOICE LIST - ALL INVOICES" + Blanks(12) + "Page: " + std::to_string(page));
    EXPECT_EQ(LineText(words, page, 3, kPicaPitch), Blanks(23) + "From: 01/01/96 To: 03/15/96");
    EXPECT_EQ(LineText(words, page, 4, kCondensedPitch),
              "Customer Name" + Blanks(18) + "Inv#   Date     Paid   Emp#   Purchases");
    std::string rule;
    for (int i = 0; i < 75; ++i) rule += "─";
    EXPECT_EQ(LineText(words, page, 5, kPicaPitch), rule);
  }
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(LineText(words, 1, 5 + n, kCondensedPitch), invoiceLine(n)) << n;
  EXPECT_EQ(LineText(words, 2, 6, kCondensedPitch), invoiceLine(4));
  EXPECT_EQ(LineText(words, 2, 8, kCondensedPitch), "TOTALS OF THIS INVOICE LIST") << "condensed to code 18";
}

// A statement as the statements print it: the letterhead with its double-width title, the address
// block, the invoice lines and the framed total of box and shade characters.
std::string StatementJob() {
  std::string frame = Repeat('\xCD', 31);
  return Lines({Repeat('\xCD', 79), Repeat('\xBA', 39) + Repeat('\xB3', 40),
                "\x1B\x0E" + Blanks(9) + "STATEMENT OF ACCOUNT", "\x12" + Repeat('\xB3', 39) + Repeat('\xBA', 40),
                Repeat('\xCD', 79), "", Blanks(19) + "CAF\x90 M\x9AHLE & S\x99HNE, 12 RUE DE LA GARE", "",
                Blanks(4) + "JOHN SMITH", Blanks(4) + "12 ELM STREET", Blanks(4) + "SPRINGFIELD, IL 62701",
                "\x1BP\x12", "STATEMENT DATE: 03/15/96" + Blanks(48) + "PAGE #: 1", Repeat('\xCD', 79),
                "Inv.#:    Date    Purchases    Labor    Shipping        Tax         Total", Repeat('\xCD', 79),
                "102      02/10/96    200.00       0.00        15.00      10.75        225.75", "",
                Blanks(30) + "TOTAL AMOUNT DUE", Blanks(23) + frame, Blanks(23) + Repeat('\xB0', 15) + Repeat('\xB2', 16),
                Blanks(23) + frame, Blanks(31) + "$" + Blanks(2) + "        225.75", Blanks(23) + frame,
                Blanks(34) + "THANK YOU"}) +
         "\f";
}

TEST(KvprintPdf, StatementShowsItsFrameItsAccentsAndItsDoubleWidthTitle) {
  SKIP_WITHOUT_PDFTOTEXT();
  TempDir dir;
  const std::string job = StatementJob();
  for (const char* paper : {"letter", "a4"}) {
    SCOPED_TRACE(paper);
    const auto model = kvprint::PageModelFor(*kvprint::PaperNamed(paper));
    const std::string pdf = PrintJob(dir, std::string("STATEMENT-") + paper, job, {"--paper", paper});
    const auto words = PdfWords(pdf);
    EXPECT_EQ(kvprint_test::PdfPages(pdf), 1);
    EXPECT_EQ(LineText(words, 1, 6, kPicaPitch, model), Blanks(19) + "CAFÉ MÜHLE & SÖHNE, 12 RUE DE LA GARE");
    EXPECT_EQ(LineText(words, 1, 21, kPicaPitch, model), Blanks(23) + "░░░░░░░░░░░░░░░▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    EXPECT_EQ(LineText(words, 1, 1, kPicaPitch, model), [] {
      std::string line;
      for (int i = 0; i < 39; ++i) line += "║";
      for (int i = 0; i < 40; ++i) line += "│";
      return line;
    }());
    EXPECT_EQ(LineText(words, 1, 25, kPicaPitch, model), Blanks(34) + "THANK YOU");
    // Double width from Esc 14: the nine blanks before the title are double too.
    auto title = std::find_if(words.begin(), words.end(), [](const auto& w) { return w.text == "STATEMENT"; });
    ASSERT_NE(title, words.end());
    EXPECT_EQ(kvprint_test::LineOf(*title, model), 2);
    EXPECT_NEAR(title->xMin, model.left + 18 * kPicaPitch * model.scale, 0.05);
    EXPECT_NEAR(title->xMax - title->xMin, 9 * 2 * kPicaPitch * model.scale, 0.5);
  }
}

TEST(KvprintPdf, PaperSizes) {
  SKIP_WITHOUT_PDFTOTEXT();
  TempDir dir;
  struct Size {
    std::vector<std::string> options;
    const char* shown;
  };
  const Size kSizes[] = {{{}, "612 x 792 pts (letter)"}, {{"--paper", "A4"}, "595.28 x 841.89 pts (A4)"}};
  for (const Size& size : kSizes) {
    const std::string pdf = PrintJob(dir, "PAPER", "x\f", size.options);
    auto info = kvprint_test::RunCommand({"/bin/sh", "-c", "exec pdfinfo \"$0\"", pdf});
    EXPECT_NE(info.out.find(size.shown), std::string::npos) << info.out;
  }
}

TEST(KvprintPdf, JobsTheFormCannotPrintStillMakeASoundPdf) {
  SKIP_WITHOUT_PDFTOTEXT();
  TempDir dir;
  struct Job {
    const char* what;
    std::string bytes;
    int pages;
  };
  const Job kJobs[] = {
      {"nothing at all", "", 1},
      {"NULs and a stray Esc", std::string("\0\0\x1B", 3), 1},
      {"a form feed only", "\f", 1},
      {"three form feeds", "\f\f\f", 3},
      {"a bit image cut short", "\x1BK\xFF\xFF" "abc", 1},
  };
  for (const Job& job : kJobs) {
    const std::string pdf = PrintJob(dir, "ODD", job.bytes);
    EXPECT_EQ(kvprint_test::PdfPages(pdf), job.pages) << job.what;
    EXPECT_TRUE(PdfWords(pdf).empty()) << job.what;
  }
}

TEST(KvprintCommandLine, HelpAndRefusedCommandLines) {
  auto help = RunKvprint({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"-o OUT.pdf", "-o -", "--lp", "-d PRINTER", "LPDEST", "--split CAPTURE", "--paper",
                             "letter", "a4", "Exit status"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  struct Refused {
    std::vector<std::string> args;
    const char* why;
  };
  const Refused kRefused[] = {
      {{"JOB.PRN"}, "say where the PDF goes"},
      {{"JOB.PRN", "-o"}, "-o needs a value"},
      {{"JOB.PRN", "-o", "a.pdf", "--paper", "b5"}, "unknown paper 'b5' (known: letter, a4, legal, a5)"},
      {{"JOB.PRN", "-o", "a.pdf", "--labels", "a4-99"}, "unknown label sheet 'a4-99' (known: letter-30, a4-21)"},
      {{"JOB.PRN", "-o", "a.pdf", "--margins", "3mm"}, "--margins must be at least 5mm"},
      {{"JOB.PRN", "-o", "a.pdf", "--margins", "wide"}, "--margins takes a length"},
      {{"JOB.PRN", "-o", "a.pdf", "-d", "OFFICE"}, "-d chooses the printer of --lp"},
      {{"JOB.PRN", "--lp", "-o", "a.pdf"}, "cannot be given together"},
      {{"--split", "LPT1.PRN"}, "--split needs -o DIR"},
      {{"A.PRN", "B.PRN", "-o", "a.pdf"}, "only one print job"},
      {{"JOB.PRN", "-o", "a.pdf", "--colour"}, "unknown option '--colour'"},
  };
  for (const Refused& r : kRefused) {
    auto run = RunKvprint(r.args);
    EXPECT_EQ(run.status, 2) << r.why;
    EXPECT_NE(run.err.find(r.why), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: kvprint"), std::string::npos) << r.why;
  }
  TempDir dir;
  auto missing = RunKvprint({dir.File("NO.PRN"), "-o", dir.File("no.pdf")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
  EXPECT_FALSE(dir.Exists("no.pdf"));
}

TEST(KvprintCommandLine, StandardInputToStandardOutput) {
  SKIP_WITHOUT_PDFTOTEXT();
  TempDir dir;
  dir.Write("JOB.PRN", "from standard input\r\n\f");
  auto run = kvprint_test::RunCommand({"/bin/sh", "-c", "exec \"$0\" -o - > \"$1\"", kvprint_test::KvprintPath(),
                                       dir.File("out.pdf")},
                                      dir.File("JOB.PRN"), {"PAPERSIZE=letter"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(LineText(PdfWords(dir.File("out.pdf")), 1, 0, kPicaPitch), "from standard input");
  auto full = kvprint_test::RunCommand({"/bin/sh", "-c", "exec \"$0\" -o - > /dev/full", kvprint_test::KvprintPath()},
                                       dir.File("JOB.PRN"));
  EXPECT_EQ(full.status, 1) << "a PDF that could not be written is a failure";
}

TEST(KvprintCommandLine, SplitMakesOnePdfForEachJobOfACapture) {
  SKIP_WITHOUT_PDFTOTEXT();
  TempDir dir;
  dir.Write("LPT1.PRN", "first job\r\n\f\x1B@second job\r\npage 1\f\x1B\x0Epage 2\f\x1B@\x1B@third, still printing");
  auto run = RunKvprint({"--split", dir.File("LPT1.PRN"), "-o", dir.File("jobs") + "/"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string jobs = dir.File("jobs");
  EXPECT_EQ(run.out, jobs + "/LPT1-001.pdf\n" + jobs + "/LPT1-002.pdf\n" + jobs + "/LPT1-003.pdf\n");
  struct Expected {
    const char* file;
    int pages;
    const char* firstLine;
  };
  const Expected kFiles[] = {
      {"jobs/LPT1-001.pdf", 1, "first job"}, {"jobs/LPT1-002.pdf", 2, "second job"}, {"jobs/LPT1-003.pdf", 1, "third, still printing"}};
  for (const Expected& e : kFiles) {
    EXPECT_EQ(kvprint_test::PdfPages(dir.File(e.file)), e.pages) << e.file;
    EXPECT_EQ(LineText(PdfWords(dir.File(e.file)), 1, 0, kPicaPitch), e.firstLine) << e.file;
  }
  dir.Write("EMPTY.PRN", "\x1B@");
  auto empty = RunKvprint({"--split", dir.File("EMPTY.PRN"), "-o", jobs});
  EXPECT_EQ(empty.status, 0);
  EXPECT_NE(empty.err.find("holds no print job"), std::string::npos);
}

TEST(KvprintCommandLine, LpGetsThePdfOnThePrinterChosen) {
  TempDir dir;
  dir.Write("JOB.PRN", "to the office printer\r\n\f");
  const std::string bin = dir.Subdirectory("bin");
  dir.Write("bin/lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$LP_LOG\"\n/bin/cat > \"$LP_LOG.pdf\"\nexit ${LP_STATUS:-0}\n");
  ::chmod(dir.File("bin/lp").c_str(), 0755);
  const std::string log = "LP_LOG=" + dir.File("lp.log");
  struct Choice {
    const char* what;
    std::vector<std::string> options;
    std::vector<std::string> env;
    std::string arguments;
  };
  const Choice kChoices[] = {
      {"lp's default printer", {}, {"LPDEST=", "PRINTER="}, "-t\nJOB.PRN\n"},
      {"PRINTER", {}, {"LPDEST=", "PRINTER=hall"}, "-d\nhall\n-t\nJOB.PRN\n"},
      {"LPDEST before PRINTER", {}, {"LPDEST=office", "PRINTER=hall"}, "-d\noffice\n-t\nJOB.PRN\n"},
      {"-d before both", {"-d", "-front desk"}, {"LPDEST=office", "PRINTER=hall"}, "-d\n-front desk\n-t\nJOB.PRN\n"},
  };
  for (const Choice& c : kChoices) {
    std::vector<std::string> args = {dir.File("JOB.PRN"), "--lp"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::vector<std::string> env = {"PATH=" + bin, log};
    env.insert(env.end(), c.env.begin(), c.env.end());
    auto run = RunKvprint(args, "", env);
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    EXPECT_EQ(dir.Read("lp.log"), c.arguments) << c.what;
    EXPECT_EQ(dir.Read("lp.log.pdf").substr(0, 5), "%PDF-") << c.what;
  }
  auto failing = RunKvprint({"--lp"}, dir.File("JOB.PRN"), {"PATH=" + bin, log, "LP_STATUS=1"});
  EXPECT_EQ(failing.status, 1);
  EXPECT_NE(failing.err.find("lp failed (exit status 1)"), std::string::npos) << failing.err;
  auto missing = RunKvprint({"--lp"}, dir.File("JOB.PRN"), {"PATH=" + dir.Subdirectory("empty")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("lp is not installed"), std::string::npos) << missing.err;
}

// What pdfinfo says of a PDF: its "Page size" and "Title" lines.
std::string PdfInfo(const std::string& pdf) {
  return kvprint_test::RunCommand({"/bin/sh", "-c", "exec pdfinfo \"$0\"", pdf}).out;
}

// The reports program's ledger of all invoices (137 columns) and a statement under a letterhead,
// on A4 and on Letter: the sheet is the paper's, and every word lies at least 14 pt (5 mm) inside
// each edge, none cut off.
TEST(KvprintPdf, EveryWordInsideTheMarginsOnEachPaper) {
  SKIP_WITHOUT_PDFTOTEXT();
  const std::vector<std::pair<const char*, std::string>> kPrintouts = {
      {"ledger of all invoices", "I1{Enter}{Wait 2}"}, {"statement of one invoice", "SI102{Enter}{Wait 1}Y"}};
  struct Sheet {
    const char* paper;
    double width, height;
    const char* shown;
  };
  const Sheet kSheets[] = {{"a4", 595.28, 841.89, "595.28 x 841.89 pts (A4)"},
                           {"letter", 612, 792, "612 x 792 pts (letter)"}};
  for (const auto& [what, keys] : kPrintouts) {
    Session session;
    print_test::WriteFixture(session);
    income_test::WriteSettings(session, {{29, "YES"}});  // the letterhead from the form's first line
    session.host.Type(keys);
    session.Run(control::ReportMain);
    const std::string job = session.host.printed;
    ASSERT_FALSE(job.empty()) << what;
    session.dir.Write("JOB.PRN", job);
    for (const Sheet& sheet : kSheets) {
      SCOPED_TRACE(std::string(what) + " on " + sheet.paper);
      const std::string pdf = session.dir.File(std::string("JOB-") + sheet.paper + ".pdf");
      auto run = RunKvprint({session.dir.File("JOB.PRN"), "-o", pdf}, "", {std::string("PAPERSIZE=") + sheet.paper});
      ASSERT_EQ(run.status, 0) << run.err;
      EXPECT_NE(PdfInfo(pdf).find(sheet.shown), std::string::npos) << PdfInfo(pdf);
      const auto words = PdfWords(pdf);
      ASSERT_GT(words.size(), 20u);
      double nearest = 1e9;
      for (const auto& word : words) {
        nearest = std::min({nearest, word.xMin, word.yMin, sheet.width - word.xMax, sheet.height - word.yMax});
      }
      EXPECT_GE(nearest, 14.0);
      // Nothing is lost: the job still reads line for line, where the form is on this sheet.
      const auto model = kvprint::PageModelFor(*kvprint::PaperNamed(sheet.paper));
      const auto expected = ModelPages(job);
      for (size_t n = 0; n < expected[0].size(); ++n) {
        const ModelLine& line = expected[0][n];
        if (line.pica + line.condensed + line.doubleWide != 1) continue;
        EXPECT_EQ(LineText(words, 1, static_cast<int>(n), line.condensed ? kCondensedPitch : kPicaPitch, model), line.text)
            << "line " << n + 1;
      }
    }
  }
}

// kvprint --labels: one-across labels of six lines laid out on a label sheet, row by row; the 31st
// of letter-30 (the 22nd of a4-21) on the next sheet; each label's words inside its label.
TEST(KvprintPdf, LabelSheetsHoldEachLabelInItsBox) {
  SKIP_WITHOUT_PDFTOTEXT();
  TempDir dir;
  std::string job;
  for (int n = 1; n <= 31; ++n) {
    job += Lines({Blanks(4) + "LABEL" + std::to_string(n) + " CUSTOMER", Blanks(4) + "12 ELM STREET",
                  Blanks(4) + "APT " + std::to_string(n), Blanks(4) + "SPRINGFIELD, IL 62701",
                  Blanks(4) + "USA", "\x1BP\x12"});
  }
  dir.Write("LABELS.PRN", job);
  for (const char* name : {"letter-30", "a4-21"}) {
    SCOPED_TRACE(name);
    const kvprint::LabelSheet sheet = *kvprint::LabelSheetNamed(name);
    const std::string pdf = dir.File(std::string(name) + ".pdf");
    auto run = RunKvprint({"--labels", name, dir.File("LABELS.PRN"), "-o", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    const int perSheet = sheet.PerSheet();
    EXPECT_EQ(kvprint_test::PdfPages(pdf), (31 + perSheet - 1) / perSheet);
    const auto words = PdfWords(pdf);
    int labels = 0;
    for (const auto& word : words) {
      if (!word.text.starts_with("LABEL")) continue;
      ++labels;
      const int n = std::stoi(word.text.substr(5)) - 1;  // from 0
      EXPECT_EQ(word.page, n / perSheet + 1) << word.text;
      const int place = n % perSheet;
      const double left = sheet.LabelLeft(place), top = sheet.LabelTop(place);
      // Every word of this label (its lines follow its name) inside its box.
      for (const auto& other : words) {
        if (other.page != word.page || other.yMin < word.yMin - 1 || other.yMin > top + sheet.labelHeight) continue;
        if (other.xMin < left - 1 || other.xMin > left + sheet.labelWidth) continue;
        EXPECT_GE(other.xMin, left) << other.text << " of " << word.text;
        EXPECT_LE(other.xMax, left + sheet.labelWidth) << other.text << " of " << word.text;
        EXPECT_GE(other.yMin, top) << other.text << " of " << word.text;
        EXPECT_LE(other.yMax, top + sheet.labelHeight) << other.text << " of " << word.text;
      }
      // Its last line, below the name.
      const std::string last = "USA";
      EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const auto& w) {
        return w.text == last && w.page == word.page && w.yMin > word.yMin && w.yMax <= top + sheet.labelHeight &&
               w.xMin >= left && w.xMax <= left + sheet.labelWidth;
      })) << word.text;
    }
    EXPECT_EQ(labels, 31);
  }
}

// A capture file whose jobs carry their marks: a job with a title and two documents gives a PDF
// for each document, named by the day and the document; a titled job without documents one named
// by its time and title; an old unmarked job the numbered name. Each PDF has the job's title.
TEST(KvprintCommandLine, SplitNamesJobsAndDocumentsByTheirMarks) {
  SKIP_WITHOUT_PDFTOTEXT();
  TempDir dir;
  platform::JobMarks statements{"20270104-094500", "Statements 2027-01-04",
                                {{0, "statement-00107-CLEARWATER"}, {19, "statement-00108-SHAW"}}};
  const std::string first = "CLEARWATER POOLS\r\n\f";  // 19 bytes: the second document at 19
  const std::string capture = "OLD JOB\r\n\f" + std::string(platform::kJobEndMark) + first + "SHAW\r\n\f" +
                              platform::EncodeJobRecords(statements) + std::string(platform::kJobEndMark) +
                              "LEDGER\r\n\f" +
                              platform::EncodeJobRecords({"20270104-094512", "Ledger: all invoices", {}}) +
                              std::string(platform::kJobEndMark);
  dir.Write("LPT1.PRN", capture);
  auto run = RunKvprint({"--split", dir.File("LPT1.PRN"), "-o", dir.File("out")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string out = dir.File("out") + "/";
  EXPECT_EQ(run.out, out + "LPT1-001.pdf\n" + out + "20270104-statement-00107-CLEARWATER.pdf\n" + out +
                         "20270104-statement-00108-SHAW.pdf\n" + out + "20270104-094512-ledger-all-invoices.pdf\n");
  EXPECT_EQ(LineText(PdfWords(out + "20270104-statement-00107-CLEARWATER.pdf"), 1, 0, kPicaPitch), "CLEARWATER POOLS");
  EXPECT_EQ(LineText(PdfWords(out + "20270104-statement-00108-SHAW.pdf"), 1, 0, kPicaPitch), "SHAW");
  EXPECT_NE(PdfInfo(out + "20270104-statement-00108-SHAW.pdf").find("Statements 2027-01-04"), std::string::npos);
  EXPECT_NE(PdfInfo(out + "20270104-094512-ledger-all-invoices.pdf").find("Ledger: all invoices"), std::string::npos);
}

// Under a file-size limit the PDF cannot be written: kvprint says so and ends with status 1
// (SIGXFSZ does not kill it), and nothing is left in the directory, neither the PDF nor a hidden
// file; nor when it is interrupted while it reads its job.
TEST(KvprintCommandLine, NoFileLeftWhenTheWriteFailsOrKvprintIsInterrupted) {
  TempDir dir;
  dir.Write("JOB.PRN", StatementJob() + StatementJob() + StatementJob());
  const std::string out = dir.Subdirectory("out");
  auto limited = kvprint_test::RunCommand({"/bin/bash", "-c", "ulimit -f 4; exec \"$0\" \"$1\" -o \"$2\"",
                                           kvprint_test::KvprintPath(), dir.File("JOB.PRN"), out + "/out.pdf"},
                                          "", {"PAPERSIZE=letter"});
  EXPECT_EQ(limited.status, 1);
  EXPECT_NE(limited.err.find("cannot write"), std::string::npos) << limited.err;
  auto listing = kvprint_test::RunCommand({"/bin/sh", "-c", "ls -A \"$0\"", out});
  EXPECT_EQ(listing.out, "") << "left in the directory";

  // Interrupted: kvprint waits for the rest of its job on a pipe that is never closed.
  auto interrupted = kvprint_test::RunCommand(
      {"/bin/bash", "-c",
       "mkfifo \"$2\"; exec 3<>\"$2\"; \"$0\" -o \"$1\" < \"$2\" & sleep 0.5; kill -TERM $!; wait $!; echo $?",
       kvprint_test::KvprintPath(), out + "/out.pdf", dir.File("job.fifo")},
      "", {"PAPERSIZE=letter"});
  EXPECT_EQ(interrupted.out, "143\n") << "ended by SIGTERM";
  listing = kvprint_test::RunCommand({"/bin/sh", "-c", "ls -A \"$0\"", out});
  EXPECT_EQ(listing.out, "") << "left in the directory";
}

// --lp: the title of the job (MIRO_JOB_TITLE, as the programs set it, or --title) goes to lp -t and
// into the PDF; a CUPS queue that cannot be asked for its paper gives a note, and the system's
// paper (here PAPERCONF's a4) is used.
TEST(KvprintCommandLine, LpGetsTheJobsTitleAndTheSystemsPaperWhenCupsCannotSay) {
  SKIP_WITHOUT_PDFTOTEXT();
  TempDir dir;
  dir.Write("JOB.PRN", "STATEMENT OF ACCOUNT\r\n\f");
  dir.Write("papersize", "# the system's paper\na4\n");
  const std::string bin = dir.Subdirectory("bin");
  dir.Write("bin/lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$LP_LOG\"\n/bin/cat > \"$LP_LOG.pdf\"\n");
  ::chmod(dir.File("bin/lp").c_str(), 0755);
  auto run = RunKvprint({dir.File("JOB.PRN"), "--lp", "-d", "NO-SUCH-QUEUE"}, "",
                        {"PATH=" + bin, "LP_LOG=" + dir.File("lp.log"), "MIRO_JOB_TITLE=Statements 2027-01-04",
                         "PAPERSIZE=", "PAPERCONF=" + dir.File("papersize"), "CUPS_SERVER=/nonexistent/cups.sock"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(dir.Read("lp.log"), "-d\nNO-SUCH-QUEUE\n-t\nStatements 2027-01-04\n");
  EXPECT_NE(run.err.find("cannot ask CUPS for the paper of the printer NO-SUCH-QUEUE"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the system's paper is used"), std::string::npos) << run.err;
  const std::string info = PdfInfo(dir.File("lp.log.pdf"));
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Statements 2027-01-04"), std::string::npos) << info;
  auto titled = RunKvprint({dir.File("JOB.PRN"), "--lp", "--title", "Labels", "--paper", "letter"}, "",
                           {"PATH=" + bin, "LP_LOG=" + dir.File("lp.log"), "MIRO_JOB_TITLE=ignored"});
  ASSERT_EQ(titled.status, 0) << titled.err;
  EXPECT_EQ(dir.Read("lp.log"), "-t\nLabels\n");
  EXPECT_EQ(titled.err, "") << "no note when the paper is named";
}

}  // namespace
