/*
 * Turns a stream of printer bytes into a PDF for a file, standard output or lp, or cuts a capture
 * into several PDFs. RunKvprint builds a Tool, whose Run parses the words, chooses the paper,
 * loads the font and then hands over to WriteJob, PrintJob or Split. That order matters, because
 * MakeRenderer uses the title, sheet, page model and font those steps have prepared. Bytes go from
 * ReadJob into a Renderer, whose writer passes PDF bytes on to an output object. A failure comes
 * back as false with a reason in a string, which Error or Refuse prints.
 */
#include "tools/kvprint/kvprint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <set>

#include "tools/kvprint/capture_jobs.h"
#include "tools/kvprint/environment.h"
#include "tools/kvprint/file_batch.h"
#include "tools/kvprint/job_renderer.h"
#include "tools/kvprint/label_sheet.h"
#include "tools/kvprint/output_files.h"
#include "tools/kvprint/paper_choice.h"
#include "tools/kvprint/print_spooler.h"

namespace kvprint {
namespace {

constexpr size_t kReadSize = 64 * 1024;
// The document of a job that --labels lays out on its sheet when the job holds documents.
constexpr std::string_view kLabelsDocument = "labels";

// An empty optional means the option was not given. Parse refuses an empty value, so an option
// that is set holds at least one character.
struct CommandLine {
  std::optional<std::string> input;   // the job file; standard input when none or "-"
  std::optional<std::string> output;  // -o
  std::optional<std::string> split;   // --split CAPTURE
  bool lp = false;
  std::optional<std::string> printer;  // -d
  std::optional<std::string> paper;    // --paper
  std::optional<std::string> margins;  // --margins
  std::optional<std::string> labels;   // --labels SHEET
  std::optional<std::string> title;    // --title
};

// Pads to three digits but does not cut: job 7 gives stem-007.pdf and job 1000 gives
// stem-1000.pdf. The 16 bytes hold any 32-bit int with its sign and end.
std::string NumberedName(const std::string& stem, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return stem + "-" + digits + ".pdf";
}

// Why a PDF was not finished: its file's write failure, or else the drawing's.
std::string Unwritten(const std::string& writeFailure) {
  return writeFailure.empty() ? "the PDF could not be drawn" : writeFailure;
}

// Drops the directory and the last extension: /spool/LPT1.PRN gives LPT1. A dot in first place is
// kept, so .prn stays .prn, and a path ending in a slash gives JOB.
std::string StemOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base.empty() ? "JOB" : base;
}

// The state of one run. Parse fills margin_, sheet_ and title_, then Run fills model_ and font_;
// no renderer may be made before that.
class Tool {
 public:
  Tool(int inputFd, int outputFd, std::ostream& out, std::ostream& err)
      : inputFd_(inputFd), outputFd_(outputFd), out_(out), err_(err) {}

  int Run(const std::vector<std::string>& args) {
    // Help is recognised only as the sole argument. Next to other words it reaches Parse, which
    // refuses it as an unknown option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
      out_ << UsageText();
      return kExitOk;
    }
    CommandLine line;
    if (!Parse(args, line)) return kExitUsage;
    Paper paper;
    std::string notes, why;
    // Runs after Parse because it needs --paper, --lp and -d. A paper that cannot be chosen counts
    // as a refused command line, so the status is 2 and not 1.
    if (!ChoosePaper(PaperRequest{line.paper, line.lp, ChosenPrinter(line.printer)}, paper, notes, why)) {
      Refuse(why);
      return kExitUsage;
    }
    err_ << notes;
    // Parse has already replaced the default in margin_ if --margins was given, so the page model
    // must not be built earlier.
    model_ = PageModelFor(paper, margin_);
    font_ = PrinterFont::Load(why);
    if (!font_) return Error(why);
    // Parse lets --split through only together with -o, so output holds a value here.
    if (line.split) return Split(*line.split, *line.output);
    int input = inputFd_;
    if (line.input && *line.input != "-") {
      // O_NOCTTY keeps a terminal device named as the job from becoming the controlling terminal.
      input = ::open(line.input->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
      if (input < 0) return Error("cannot read " + *line.input + ": " + std::strerror(errno));
    }
    int status = line.lp ? PrintJob(input, line) : WriteJob(input, line);
    // Closes only what was opened above; inputFd_ belongs to the caller.
    if (input != inputFd_) ::close(input);
    return status;
  }

 private:
  int Error(const std::string& text) {
    err_ << "kvprint: " << text << "\n";
    return kExitProblems;
  }

  // Returns false so that Parse and its helper can refuse and leave in one statement. Run ignores
  // the result and returns kExitUsage itself.
  bool Refuse(const std::string& text) {
    err_ << "kvprint: " << text << "\n\n" << UsageText();
    return false;
  }

  // Reads all the words first and checks how options combine afterwards, so their order is free:
  // -d LASER --lp is as good as --lp -d LASER.
  bool Parse(const std::vector<std::string>& args, CommandLine& line) {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& word = args[i];
      // Takes the next word as the option's value and moves i past it. The word may begin with a
      // dash, which is what lets "-o -" through. The reference word still names the option after i
      // has moved, so the messages stay right.
      auto value = [&](std::optional<std::string>& into) {
        if (i + 1 >= args.size() || args[i + 1].empty()) return Refuse(word + " needs a value");
        if (into) return Refuse(word + " given twice");
        into = args[++i];
        return true;
      };
      bool taken = true;
      if (word == "-o") {
        taken = value(line.output);
      } else if (word == "-d") {
        taken = value(line.printer);
      } else if (word == "--split") {
        taken = value(line.split);
      } else if (word == "--paper") {
        taken = value(line.paper);
      } else if (word == "--margins") {
        taken = value(line.margins);
      } else if (word == "--labels") {
        taken = value(line.labels);
      } else if (word == "--title") {
        taken = value(line.title);
      } else if (word == "--lp") {
        line.lp = true;
      } else if (word.size() > 1 && word[0] == '-') {
        // A lone "-" is one character long, so it does not come here but is stored as the input,
        // which Run reads as standard input.
        return Refuse("unknown option '" + word + "'");
      } else if (line.input) {
        return Refuse("only one print job at a time");
      } else {
        line.input = word;
      }
      if (!taken) return false;
    }
    if (line.printer && !line.lp) return Refuse("-d chooses the printer of --lp");
    if (line.paper && !PaperNamed(*line.paper)) {
      return Refuse("unknown paper '" + *line.paper + "' (known: " + KnownPaperNames() + ")");
    }
    if (line.margins) {
      std::optional<double> margin = LengthInPoints(*line.margins);
      if (!margin) return Refuse("--margins takes a length such as 6mm, 0.25in or 18pt, not '" + *line.margins + "'");
      // The small allowance accepts a length that equals the minimum but came out a hair lower
      // when converted to points in floating point.
      if (*margin < kMinimumMargin - 1e-9) return Refuse("--margins must be at least 5mm: printers cannot print nearer the edge");
      margin_ = *margin;
    }
    if (line.labels) {
      sheet_ = LabelSheetNamed(*line.labels);
      if (!sheet_) return Refuse("unknown label sheet '" + *line.labels + "' (known: " + KnownLabelSheets() + ")");
    }
    // --title wins over the environment. With neither the title is empty, and PrintJob then finds
    // a name of its own for the spooler.
    title_ = line.title ? *line.title : EnvironmentValue("MIRO_JOB_TITLE").value_or("");
    // A split has its own rules and returns before the checks below. It writes files into a
    // directory, so "-" is no use as its output.
    if (line.split) {
      if (line.input || line.lp) return Refuse("--split takes the capture file and -o DIR only");
      if (!line.output || *line.output == "-") return Refuse("--split needs -o DIR");
      return true;
    }
    if (line.lp && line.output) return Refuse("--lp and -o cannot be given together");
    // Past this point exactly one of --lp and -o is given, and WriteJob relies on that when it
    // reads line.output unchecked.
    if (!line.lp && !line.output) return Refuse("say where the PDF goes: -o FILE.pdf, -o - or --lp");
    return true;
  }

  // A renderer of one PDF: the printed pages, or labels on the sheet.
  std::unique_ptr<Renderer> MakeRenderer(bool labels, const std::string& title, PdfDocument::Writer writer) {
    // Both conditions count: a single job passes true, so --labels alone decides, while Split
    // passes true just for a document named labels. The label renderer takes its paper from the
    // sheet, and model_ plays no part in it.
    if (labels && sheet_) return std::make_unique<LabelSheetRenderer>(font_, *sheet_, std::move(writer), title);
    return std::make_unique<JobRenderer>(font_, model_, std::move(writer), title);
  }

  // Reads the job from fd into the renderer; false with the reason when it cannot be read.
  bool ReadJob(int fd, const std::function<void(std::string_view)>& feed, std::string& error) {
    // One buffer serves the whole job, so the view given to feed is good only until feed returns;
    // the next read overwrites the bytes.
    std::string buffer(kReadSize, '\0');
    while (true) {
      ssize_t got = ::read(fd, buffer.data(), buffer.size());
      if (got < 0) {
        // A signal that interrupts the read before any byte arrives is no failure; the read is
        // simply tried again.
        if (errno == EINTR) continue;
        error = std::string("cannot read the print job: ") + std::strerror(errno);
        return false;
      }
      if (got == 0) return true;
      feed(std::string_view(buffer.data(), static_cast<size_t>(got)));
    }
  }

  // Reads the job from input and draws it as a PDF into output; false with the reason when the
  // job cannot be read or the PDF not finished.
  bool RenderJob(int input, PdfOutput& output, std::string& why) {
    // The writer refers to output, which the caller owns and which therefore outlives the
    // renderer.
    std::unique_ptr<Renderer> job =
        MakeRenderer(true, title_, [&](std::string_view bytes) { return output.Write(bytes); });
    if (!ReadJob(input, [&](std::string_view bytes) { job->Feed(bytes); }, why)) return false;
    // Flush must come after Finish, because the output gathers bytes in memory and the end of the
    // PDF may still be waiting there. If Finish fails without a write error, Unwritten blames the
    // drawing.
    if (job->Finish() && output.Flush()) return true;
    why = Unwritten(output.WriteFailure());
    return false;
  }

  int WriteJob(int input, const CommandLine& line) {
    std::string why;
    if (*line.output == "-") {
      StandardOutput output(outputFd_);
      return RenderJob(input, output, why) ? kExitOk : Error(why);
    }
    // The PDF is built under a hidden or no name and takes the real one only in Commit. When
    // opening, reading or drawing fails, the file's destructor discards the new data and an old
    // PDF at that path stays as it was.
    ReplacingFile file(*line.output);
    if (!file.Open(why) || !RenderJob(input, file, why) || !file.Commit(why)) return Error(why);
    return kExitOk;
  }

  // Draws the whole PDF into a temporary file before lp is called, so a job that cannot be read or
  // drawn is never handed to the spooler in part.
  int PrintJob(int input, const CommandLine& line) {
    std::string why;
    NamelessFile file;
    if (!file.Open(why) || !RenderJob(input, file, why) || !file.Rewind(why)) return Error(why);
    std::string title = title_;
    if (title.empty()) {
      // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is
      // taken; jobs/A.PRN gives A.PRN.
      title = line.input && *line.input != "-" ? line.input->substr(line.input->rfind('/') + 1) : "kvprint";
    }
    if (!PrintWithLp(file.Descriptor(), ChosenPrinter(line.printer), title, why)) return Error(why);
    return kExitOk;
  }

  // Reads a capture file through CaptureJobs; false with the reason when it cannot be read.
  bool ReadCapture(const std::string& capture, CaptureJobs& jobs, std::string& why) {
    int input = ::open(capture.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (input < 0) {
      why = "cannot read " + capture + ": " + std::strerror(errno);
      return false;
    }
    bool read = ReadJob(input, [&](std::string_view bytes) { jobs.Feed(bytes); }, why);
    ::close(input);
    // Finish tells CaptureJobs that the capture has ended. It is left out after a read error, so
    // that a cut-off job is not taken for a whole one.
    if (read) jobs.Finish();
    return read;
  }

  // One PDF for each job of a capture, or for each document of a job that has them. The capture
  // is read twice: first for the jobs' marks, which follow their bytes, then to draw them.
  int Split(const std::string& capture, const std::string& directory) {
    // Entry n describes the n-th job of the capture. The first reading fills the list and the
    // second finds its place in it by counting jobs.
    std::vector<JobMarks> marks;
    std::string why;
    {
      CaptureJobs first([](std::string_view) {}, [&](const JobMarks& job) { marks.push_back(job); });
      if (!ReadCapture(capture, first, why)) return Error(why);
    }
    struct stat st {};
    // The result of mkdir is not looked at, because the second stat decides: it also accepts a
    // directory that another process made in the meantime.
    if (::stat(directory.c_str(), &st) != 0 && errno == ENOENT) ::mkdir(directory.c_str(), 0777);
    if (::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return Error(directory + " is not a directory");
    // back() needs a non-empty string, which Parse has ensured for the value of -o.
    const std::string folder = directory.back() == '/' ? directory : directory + "/";
    const std::string stem = folder + StemOf(capture);

    size_t job = 0;       // the job being read
    size_t document = 0;  // its document being drawn
    uint64_t offset = 0;  // bytes into the job
    std::set<std::string> made;
    // The first failure of the second reading. Once it is set, no further PDF is started, fed or
    // finished, though the capture is still read to its end.
    std::string failure;
    std::string name;
    std::unique_ptr<ReplacingFile> file;
    // Declared after file so that it is destroyed first: its writer holds a plain pointer to that
    // file.
    std::unique_ptr<Renderer> pdf;
    // The PDFs go to disk together, a batch at a time; each name is listed once it is there.
    FileBatch batch([&](const std::string& path) { out_ << path << "\n"; });
    auto start = [&] {
      const JobMarks& job_marks = marks[job];
      const std::string documentName = document < job_marks.documents.size() ? job_marks.documents[document].name : "";
      if (job_marks.Empty()) {
        // The number is the job's place among all jobs of the capture, titled ones included: an
        // unmarked third job is numbered 003 even if it is the only one.
        name = NumberedName(stem, static_cast<int>(job + 1));
      } else {
        // Tries further names until one is new to this run. Only names in made count as taken, so
        // a PDF left by an earlier run is replaced rather than avoided.
        for (int attempt = 1; attempt < 10000; ++attempt) {
          name = folder + platform::PdfFileName(job_marks.began.empty() ? "00000000-000000" : job_marks.began,
                                                job_marks.title, documentName, attempt);
          if (!made.contains(name)) break;
        }
      }
      made.insert(name);
      file = std::make_unique<ReplacingFile>(name);
      if (!file->Open(failure)) return;
      // Takes a plain pointer because file keeps the ownership until finish, which drops pdf
      // before it moves the file on.
      pdf = MakeRenderer(documentName == kLabelsDocument, platform::Cp437ToUtf8(job_marks.title),
                         [f = file.get()](std::string_view bytes) { return f->Write(bytes); });
    };
    auto finish = [&] {
      // There is no pdf when the job brought no bytes, so such a job makes no file.
      if (!failure.empty() || !pdf) return;
      const bool drawn = pdf->Finish();
      pdf.reset();
      if (!drawn) {
        failure = Unwritten(file->WriteFailure());
        file.reset();
      } else {
        // Hands the file over to the batch, which completes it later; failure is set here if the
        // batch cannot take it.
        batch.Add(std::move(file), failure);
      }
    };
    CaptureJobs second(
        [&](std::string_view bytes) {
          if (job >= marks.size()) return;  // the capture grew since the first reading
          const std::vector<platform::JobDocument>& documents = marks[job].documents;
          // Cuts the bytes at the documents' offsets. With documents at 0 and 500 and 800 bytes at
          // hand, the first turn feeds 500, the second finds offset 500 at the border and finishes
          // the PDF, and the third starts document 1 and feeds it the other 300.
          while (!bytes.empty() && failure.empty()) {
            if (!pdf) start();
            if (!failure.empty()) return;
            // The last document, or a job without documents, has no next border and runs to the
            // end of the job. Bytes before the first document's offset go into the first PDF.
            const uint64_t next = document + 1 < documents.size() ? documents[document + 1].offset : UINT64_MAX;
            if (offset >= next) {
              finish();
              ++document;
              continue;
            }
            const size_t take = static_cast<size_t>(std::min<uint64_t>(bytes.size(), next - offset));
            pdf->Feed(bytes.substr(0, take));
            offset += take;
            bytes.remove_prefix(take);
          }
        },
        [&](const JobMarks&) {
          // The mark comes after the job's bytes, so the open PDF is complete now. The job is
          // counted even when it had no bytes, which keeps job in step with marks.
          finish();
          ++job;
          document = 0;
          offset = 0;
        });
    const bool read = ReadCapture(capture, second, why);
    // The PDFs completed before anything failed are kept: whole on disk, and listed.
    std::string unsaved;
    // Runs even after a failure, to save the PDFs already in the batch. Of several failures only
    // one is reported: reading first, then drawing, then saving.
    const bool saved = batch.Commit(unsaved);
    if (!read) return Error(why);
    if (!failure.empty()) return Error(failure);
    if (!saved) return Error(unsaved);
    // A capture without jobs is worth a message but is still a success, with status 0.
    if (marks.empty()) err_ << "kvprint: " << capture << " holds no print job\n";
    return kExitOk;
  }

  int inputFd_;
  int outputFd_;
  std::ostream& out_;
  std::ostream& err_;
  // Loaded once and shared by the renderers, of which a split makes one for each PDF.
  std::shared_ptr<PrinterFont> font_;
  PageModel model_;
  // In points, as LengthInPoints gives it.
  double margin_ = kDefaultMargin;
  std::optional<LabelSheet> sheet_;
  std::string title_;
};

}  // namespace

std::string UsageText() {
  return "usage: kvprint [JOB.PRN] -o OUT.pdf [OPTIONS]\n"
         "       kvprint [JOB.PRN] --lp [-d PRINTER] [OPTIONS]\n"
         "       kvprint --split CAPTURE.PRN -o DIR [OPTIONS]\n"
         "       kvprint --help\n"
         "\n"
         "Makes a PDF of one print job of the MIRO-PLUS programs: the bytes they sent to the\n"
         "printer LPT1, read from JOB.PRN or, when no file (or -) is named, from standard input.\n"
         "The pages look as the suite's dot-matrix printer made them: 66 lines a page at 6 lines\n"
         "per inch and a new page at each form feed; 80 characters a line at 10 characters per\n"
         "inch, 137 in condensed print (code 15, ended by 18; Esc P is 10 characters per inch),\n"
         "double width to the end of a line (code 14 or Esc 14); a longer line goes on below.\n"
         "Code page 437 characters (box lines, shades, accented letters) print as themselves in\n"
         "DejaVu Sans Mono; other printer codes print nothing. The printer's 8 by 11 inch form\n"
         "is scaled evenly (never enlarged) to fit inside the margins of the paper, and centred.\n"
         "\n"
         "  -o OUT.pdf        write the PDF to OUT.pdf (replaced only once the new one is whole;\n"
         "                    it keeps the old file's mode); -o - writes it to standard output\n"
         "  --lp              print the PDF with the CUPS command lp\n"
         "  -d PRINTER        the printer for --lp; without it LPDEST, then PRINTER, then lp's\n"
         "                    default printer\n"
         "  --title TEXT      the PDF's title and the title of the job lp prints; without\n"
         "                    it MIRO_JOB_TITLE (the programs set it for the jobs they hand\n"
         "                    to a command), then the job file's name\n"
         "  --split CAPTURE   one PDF for each print job of a capture file such as LPT1.PRN,\n"
         "                    written into the directory of -o (made when missing) and listed\n"
         "                    on standard output; the programs mark the end of each job they add\n"
         "                    to a capture with Esc @, after the job's title and the places where\n"
         "                    its documents begin: a job with a title is named by its date, time\n"
         "                    and title (20270104-094500-ledger-all-invoices.pdf), and a job of\n"
         "                    documents (a statement run) gives one PDF for each, named by its\n"
         "                    day and document (20270104-statement-00107-CLEARWATER.pdf); other\n"
         "                    jobs are CAPTURE-001.pdf, CAPTURE-002.pdf, ...; what follows the\n"
         "                    last mark is one more job\n"
         "  --paper NAME      letter, a4, legal or a5; without it PAPERSIZE, then for --lp the\n"
         "                    printer's default media as CUPS gives it, then the system's paper\n"
         "                    (/etc/papersize), then letter\n"
         "  --margins LENGTH  the least margin on every side: 6mm, 0.25in, 18pt (the default is\n"
         "                    0.25in; at least 5mm)\n"
         "  --labels SHEET    lay the job's labels (six lines each, as the labels run prints\n"
         "                    them one-across) out on a sheet of labels: letter-30 (3 x 10\n"
         "                    labels of 2 5/8 x 1 inch) or a4-21 (3 x 7 labels of 63.5 x 38.1\n"
         "                    mm); with --split, the documents named labels of a capture\n"
         "  --help            this text\n"
         "\n"
         "Exit status: 0 done, 1 the job could not be read, written or printed (the reason on\n"
         "standard error), 2 the command line was refused.\n";
}

// Each call has a Tool of its own, so no option carries over to the next.
int RunKvprint(const std::vector<std::string>& args, int inputFd, int outputFd, std::ostream& out,
               std::ostream& err) {
  return Tool(inputFd, outputFd, out, err).Run(args);
}

}  // namespace kvprint
