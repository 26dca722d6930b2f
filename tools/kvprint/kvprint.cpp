#include "tools/kvprint/kvprint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "tools/kvprint/capture_jobs.h"
#include "tools/kvprint/job_renderer.h"
#include "tools/kvprint/output_files.h"
#include "tools/kvprint/print_spooler.h"

namespace kvprint {
namespace {

constexpr size_t kReadSize = 64 * 1024;

struct CommandLine {
  std::optional<std::string> input;   // the job file; standard input when none or "-"
  std::optional<std::string> output;  // -o
  std::optional<std::string> split;   // --split CAPTURE
  bool lp = false;
  std::optional<std::string> printer;  // -d
  Paper paper = Paper::kLetter;
};

std::string NumberedName(const std::string& stem, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return stem + "-" + digits + ".pdf";
}

// Why a PDF was not finished: its file's write failure, or else the drawing's.
std::string Unwritten(const std::string& writeFailure) {
  return writeFailure.empty() ? "the PDF could not be drawn" : writeFailure;
}

std::string StemOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base.empty() ? "JOB" : base;
}

class Tool {
 public:
  Tool(int inputFd, int outputFd, std::ostream& out, std::ostream& err)
      : inputFd_(inputFd), outputFd_(outputFd), out_(out), err_(err) {}

  int Run(const std::vector<std::string>& args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
      out_ << UsageText();
      return kExitOk;
    }
    CommandLine line;
    if (!Parse(args, line)) return kExitUsage;
    std::string why;
    font_ = PrinterFont::Load(why);
    if (!font_) return Error(why);
    model_ = PageModelFor(line.paper);
    if (line.split) return Split(*line.split, *line.output);
    int input = inputFd_;
    if (line.input && *line.input != "-") {
      input = ::open(line.input->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
      if (input < 0) return Error("cannot read " + *line.input + ": " + std::strerror(errno));
    }
    int status = line.lp ? PrintJob(input, line) : WriteJob(input, line);
    if (input != inputFd_) ::close(input);
    return status;
  }

 private:
  int Error(const std::string& text) {
    err_ << "kvprint: " << text << "\n";
    return kExitProblems;
  }

  bool Refused(const std::string& text) {
    err_ << "kvprint: " << text << "\n\n" << UsageText();
    return false;
  }

  bool Parse(const std::vector<std::string>& args, CommandLine& line) {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& word = args[i];
      auto value = [&](std::optional<std::string>& into) {
        if (i + 1 >= args.size() || args[i + 1].empty()) return Refused(word + " needs a value");
        if (into) return Refused(word + " given twice");
        into = args[++i];
        return true;
      };
      if (word == "-o") {
        if (!value(line.output)) return false;
      } else if (word == "-d") {
        if (!value(line.printer)) return false;
      } else if (word == "--split") {
        if (!value(line.split)) return false;
      } else if (word == "--paper") {
        std::optional<std::string> name;
        if (!value(name)) return false;
        std::optional<Paper> paper = PaperNamed(*name);
        if (!paper) return Refused("unknown paper '" + *name + "' (letter or a4)");
        line.paper = *paper;
      } else if (word == "--lp") {
        line.lp = true;
      } else if (word.size() > 1 && word[0] == '-') {
        return Refused("unknown option '" + word + "'");
      } else if (line.input) {
        return Refused("only one print job at a time");
      } else {
        line.input = word;
      }
    }
    if (line.printer && !line.lp) return Refused("-d chooses the printer of --lp");
    if (line.split) {
      if (line.input || line.lp) return Refused("--split takes the capture file and -o DIR only");
      if (!line.output || *line.output == "-") return Refused("--split needs -o DIR");
      return true;
    }
    if (line.lp && line.output) return Refused("--lp and -o cannot be given together");
    if (!line.lp && !line.output) return Refused("say where the PDF goes: -o FILE.pdf, -o - or --lp");
    return true;
  }

  // Reads the job from fd into the renderer; false with the reason when it cannot be read.
  bool ReadJob(int fd, const std::function<void(std::string_view)>& feed, std::string& error) {
    std::string buffer(kReadSize, '\0');
    while (true) {
      ssize_t got = ::read(fd, buffer.data(), buffer.size());
      if (got < 0) {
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
    JobRenderer job(font_, model_, [&](std::string_view bytes) { return output.Write(bytes); });
    if (!ReadJob(input, [&](std::string_view bytes) { job.Feed(bytes); }, why)) return false;
    if (job.Finish()) return true;
    why = Unwritten(output.WriteFailure());
    return false;
  }

  int WriteJob(int input, const CommandLine& line) {
    std::string why;
    if (*line.output == "-") {
      StandardOutput output(outputFd_);
      return RenderJob(input, output, why) ? kExitOk : Error(why);
    }
    ReplacingFile file(*line.output);
    if (!file.Open(why) || !RenderJob(input, file, why) || !file.Commit(why)) return Error(why);
    return kExitOk;
  }

  int PrintJob(int input, const CommandLine& line) {
    std::string why;
    NamelessFile file;
    if (!file.Open(why) || !RenderJob(input, file, why) || !file.Rewind(why)) return Error(why);
    std::string title = line.input && *line.input != "-" ? line.input->substr(line.input->rfind('/') + 1) : "kvprint";
    if (!PrintWithLp(file.Descriptor(), ChosenPrinter(line.printer), title, why)) return Error(why);
    return kExitOk;
  }

  int Split(const std::string& capture, const std::string& directory) {
    int input = ::open(capture.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (input < 0) return Error("cannot read " + capture + ": " + std::strerror(errno));
    struct stat st {};
    if (::stat(directory.c_str(), &st) != 0 && errno == ENOENT) ::mkdir(directory.c_str(), 0777);
    if (::stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      ::close(input);
      return Error(directory + " is not a directory");
    }
    const std::string stem = (directory.back() == '/' ? directory : directory + "/") + StemOf(capture);
    int jobs = 0;
    std::string failure;
    std::unique_ptr<ReplacingFile> file;
    std::unique_ptr<JobRenderer> job;
    CaptureJobs split(
        [&](std::string_view bytes) {
          if (!failure.empty()) return;
          if (!job) {
            file = std::make_unique<ReplacingFile>(NumberedName(stem, ++jobs));
            if (!file->Open(failure)) return;
            job = std::make_unique<JobRenderer>(font_, model_,
                                                [f = file.get()](std::string_view pdf) { return f->Write(pdf); });
          }
          job->Feed(bytes);
        },
        [&] {
          if (!failure.empty() || !job) return;
          std::string why;
          if (!job->Finish()) {
            failure = Unwritten(file->WriteFailure());
            return;
          }
          if (!file->Commit(why)) {
            failure = why;
            return;
          }
          out_ << NumberedName(stem, jobs) << "\n";
          job.reset();
          file.reset();
        });
    std::string why;
    bool read = ReadJob(input, [&](std::string_view bytes) { split.Feed(bytes); }, why);
    ::close(input);
    if (!read) return Error(why);
    split.Finish();
    if (!failure.empty()) return Error(failure);
    if (jobs == 0) err_ << "kvprint: " << capture << " holds no print job\n";
    return kExitOk;
  }

  int inputFd_;
  int outputFd_;
  std::ostream& out_;
  std::ostream& err_;
  std::shared_ptr<PrinterFont> font_;
  PageModel model_;
};

}  // namespace

std::string UsageText() {
  return "usage: kvprint [JOB.PRN] -o OUT.pdf [--paper letter|a4]\n"
         "       kvprint [JOB.PRN] --lp [-d PRINTER] [--paper letter|a4]\n"
         "       kvprint --split CAPTURE.PRN -o DIR [--paper letter|a4]\n"
         "       kvprint --help\n"
         "\n"
         "Makes a PDF of one print job of the MIRO-PLUS programs: the bytes they sent to the\n"
         "printer LPT1, read from JOB.PRN or, when no file (or -) is named, from standard input.\n"
         "The pages look as the suite's dot-matrix printer made them: 66 lines a page at 6 lines\n"
         "per inch and a new page at each form feed; 80 characters a line at 10 characters per\n"
         "inch, 137 in condensed print (code 15, ended by 18; Esc P is 10 characters per inch),\n"
         "double width to the end of a line (code 14 or Esc 14); a longer line goes on below.\n"
         "Code page 437 characters (box lines, shades, accented letters) print as themselves in\n"
         "DejaVu Sans Mono; other printer codes print nothing.\n"
         "\n"
         "  -o OUT.pdf        write the PDF to OUT.pdf (replaced only once the new one is whole;\n"
         "                    it keeps the old file's mode); -o - writes it to standard output\n"
         "  --lp              print the PDF with the CUPS command lp\n"
         "  -d PRINTER        the printer for --lp; without it LPDEST, then PRINTER, then lp's\n"
         "                    default printer\n"
         "  --split CAPTURE   one PDF for each print job of a capture file such as LPT1.PRN,\n"
         "                    written into the directory of -o (made when missing) as\n"
         "                    CAPTURE-001.pdf, CAPTURE-002.pdf, ... (their names are listed on\n"
         "                    standard output); the programs mark the end of each job they\n"
         "                    add to a capture with Esc @, and what follows the last mark is\n"
         "                    one more job\n"
         "  --paper NAME      letter (the default) or a4; the 8 by 11 inch form is centred on it\n"
         "  --help            this text\n"
         "\n"
         "Exit status: 0 done, 1 the job could not be read, written or printed (the reason on\n"
         "standard error), 2 the command line was refused.\n";
}

int RunKvprint(const std::vector<std::string>& args, int inputFd, int outputFd, std::ostream& out,
               std::ostream& err) {
  return Tool(inputFd, outputFd, out, err).Run(args);
}

}  // namespace kvprint
