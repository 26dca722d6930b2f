/*
 * Settles the sheet for a job by trying one source after another and stopping at the first that
 * yields a paper. A name the user gave outright either works or ends the search with an error; a
 * queue or system setting that yields nothing usable adds at most a note, and the search goes on,
 * in the end to Letter. Build switches decide whether libcups and libpaper are asked.
 */
#include "tools/kvprint/paper_choice.h"

#include <cstdlib>
#include <fstream>

#if MIRO_HAVE_LIBPAPER
#include <paper.h>
#endif
#if MIRO_HAVE_LIBCUPS
#include <cups/cups.h>
#include <cups/pwg.h>
#endif

#include "tools/kvprint/environment.h"

namespace kvprint {
namespace {

#if !MIRO_HAVE_LIBPAPER
// The first word of a paper configuration file that is not a comment.
std::string FirstWordOf(const std::string& path) {
  std::ifstream file(path);
  std::string word;
  // A word that starts with # makes the rest of its line be read into word and dropped, so "#
  // size" and then "a4" gives "a4". A file that cannot be opened gives the empty string.
  while (file >> word) {
    if (word[0] != '#') return word;
    std::getline(file, word);
  }
  return {};
}
#endif

#if MIRO_HAVE_LIBCUPS
// The media CUPS gives for the destination: "iso_a4_210x297mm", "Letter", ...; the size in points.
// False with the reason when the queue cannot be asked.
bool CupsMedia(const std::optional<std::string>& printer, Paper& paper, std::string& why) {
  // dest is owned here and freed at the end; media below points into its options, so it must not
  // be used after that.
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer ? printer->c_str() : nullptr, nullptr);
  if (dest == nullptr) {
    why = cupsLastErrorString();
    if (why.empty() || why == "successful-ok") why = printer ? "no such queue" : "no default queue";
    return false;
  }
  bool found = false;
  if (const char* media = cupsGetOption("media", dest->num_options, dest->options)) {
    // The name may follow any of three naming schemes, so each lookup is tried in turn.
    pwg_media_t* pwg = pwgMediaForPWG(media);
    if (pwg == nullptr) pwg = pwgMediaForLegacy(media);
    if (pwg == nullptr) pwg = pwgMediaForPPD(media);
    if (pwg != nullptr && pwg->width > 0 && pwg->length > 0) {
      // PWG sizes are hundredths of a millimetre: 21000 x 29700 is 210 x 297 mm, or 595.28 x
      // 841.89 pt, which PaperOfSize reports as a4.
      paper = PaperOfSize(pwg->width / 100.0 * kPointsPerMillimetre, pwg->length / 100.0 * kPointsPerMillimetre);
      found = true;
    } else {
      why = std::string("its media '") + media + "' is not a paper size";
    }
  } else if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
    cups_size_t size{};
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) && size.width > 0 && size.length > 0) {
      paper = PaperOfSize(size.width / 100.0 * kPointsPerMillimetre, size.length / 100.0 * kPointsPerMillimetre);
      found = true;
    } else {
      why = "it names no default media";
    }
    cupsFreeDestInfo(info);
  } else {
    why = cupsLastErrorString();
  }
  cupsFreeDests(1, dest);
  return found;
}
#endif

}  // namespace

std::string SystemPaperName() {
#if MIRO_HAVE_LIBPAPER
  // An empty PAPERSIZE says nothing (libpaper would take it as the name).
  if (const char* variable = std::getenv("PAPERSIZE"); variable != nullptr && *variable == '\0') ::unsetenv("PAPERSIZE");
  paperinit();
  std::string name;
  // The name is allocated for the caller, so it is copied and then freed.
  if (char* system = systempapername()) {
    name = system;
    std::free(system);
  }
  paperdone();
  return name;
#else
  if (auto conf = EnvironmentValue("PAPERCONF")) return FirstWordOf(*conf);
  return FirstWordOf("/etc/papersize");
#endif
}

bool ChoosePaper(const PaperRequest& request, Paper& paper, std::string& notes, std::string& error) {
  auto named = [&](const std::string& name, const std::string& from) {
    if (auto known = PaperNamed(name)) {
      paper = *known;
      return true;
    }
    error = "unknown paper '" + name + "'" + from + " (known: " + KnownPaperNames() + ")";
    return false;
  };
  // The result of named is returned as it is: an unknown name ends the choice here and is not
  // replaced by a later source.
  if (request.option) return named(*request.option, "");
  if (auto variable = EnvironmentValue("PAPERSIZE")) return named(*variable, " in PAPERSIZE");
  if (request.lp) {
#if MIRO_HAVE_LIBCUPS
    std::string why;
    if (CupsMedia(request.printer, paper, why)) return true;
    notes += "kvprint: cannot ask CUPS for the paper of " +
             (request.printer ? "the printer " + *request.printer : std::string("the default printer")) + " (" + why +
             "): the system's paper is used\n";
#else
    notes += "kvprint: this kvprint cannot ask CUPS for a printer's paper: the system's paper is used\n";
#endif
  }
  const std::string system = SystemPaperName();
  if (!system.empty()) {
    if (auto known = PaperNamed(system)) {
      paper = *known;
      return true;
    }
    notes += "kvprint: the system's paper '" + system + "' is not one kvprint knows (" + KnownPaperNames() +
             "): letter is used\n";
  }
  paper = Letter();
  return true;
}

}  // namespace kvprint
