/*
 * Starts programs with posix_spawn, gathers their output and exit status, and turns poppler's text
 * output back into columns of the printed form. RunKvprint, HavePdftotext, PdfWords and PdfPages
 * all go through RunCommand, so a tool that cannot start shows up as a status other than 0. To
 * check a page, PdfWords gives words with positions in points, LineOf assigns each to a line, and
 * LineText places its characters in columns. Both need the page model the PDF was laid out with.
 */
#include "tests/tools/kvprint_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace kvprint_test {
namespace {

// Stops at end of file or at a read error and returns what came before it. Appending by count
// keeps NUL bytes.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(got));
  return text;
}

// The value of attribute name in a tag's text.
double Attribute(const std::string& tag, const std::string& name) {
  // The 2 added below skips the =" after the name, and strtod stops at the closing quote:
  // xMin="72.5" gives 72.5. A missing attribute gives 0.
  size_t at = tag.find(name + "=\"");
  return at == std::string::npos ? 0.0 : std::strtod(tag.c_str() + at + name.size() + 2, nullptr);
}

std::string Unescaped(std::string text) {
  // &amp; comes last so that "&amp;lt;" ends as the text "&lt;" and not as "<".
  const std::pair<const char*, const char*> kEntities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                                           {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : kEntities) {
    for (size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::strlen(entity), character);
  }
  return text;
}

// The UTF-8 characters of a text, one string each.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    size_t length = 1;
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells the length: 0xE2, which starts a box character, takes three bytes. A
    // stray continuation byte counts as one, so the loop still advances.
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

}  // namespace

std::string KvprintPath() { return KVPRINT_PROGRAM; }

Outcome RunCommand(const std::vector<std::string>& argv, const std::string& inputFile,
                   const std::vector<std::string>& env) {
  int out[2], err[2];
  Outcome outcome;
  if (::pipe(out) != 0 || ::pipe(err) != 0) return outcome;
  std::map<std::string, std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    variables[entry.substr(0, entry.find('='))] = entry;
  }
  // Entries are keyed by name, so one from env replaces the inherited one; "PRINTER=" leaves the
  // variable set but empty.
  for (const std::string& entry : env) variables[entry.substr(0, entry.find('='))] = entry;
  std::vector<std::string> entries;
  for (auto& [name, entry] : variables) entries.push_back(entry);
  // These pointers lead into the strings of entries and words, so neither vector may change until
  // the spawn is done.
  std::vector<char*> envp, args;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = argv;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputFile.empty() ? "/dev/null" : inputFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  pid_t child = -1;
  int failed = ::posix_spawn(&child, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  ::close(err[1]);
  // The parent's write ends had to be closed first, or ReadAll would never see the end of the
  // pipes.
  if (failed == 0) {
    // Standard error is small: read standard output to its end first.
    outcome.out = ReadAll(out[0]);
    outcome.err = ReadAll(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A program ended by a signal gives -1, the same as one that never started.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ::close(out[0]);
  ::close(err[0]);
  return outcome;
}

Outcome RunKvprint(const std::vector<std::string>& args, const std::string& inputFile,
                   const std::vector<std::string>& env) {
  std::vector<std::string> argv = {KvprintPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  // The default goes in first because RunCommand lets later entries win: a caller's PAPERSIZE=a4
  // replaces it.
  std::vector<std::string> environment = {"PAPERSIZE=letter"};
  environment.insert(environment.end(), env.begin(), env.end());
  return RunCommand(argv, inputFile, environment);
}

bool HavePdftotext() { return RunCommand({"/bin/sh", "-c", "command -v pdftotext"}).status == 0; }

std::vector<Word> PdfWords(const std::string& pdf) {
  // The path arrives as $0, outside the script's text, so the shell does not split or expand it.
  Outcome text = RunCommand({"/bin/sh", "-c", "exec pdftotext -bbox \"$0\" -", pdf});
  std::vector<Word> words;
  if (text.status != 0) return words;
  int page = 0;
  const std::string& html = text.out;
  for (size_t at = 0; (at = html.find('<', at)) != std::string::npos;) {
    size_t end = html.find('>', at);
    if (end == std::string::npos) break;
    std::string tag = html.substr(at, end - at + 1);
    if (tag.rfind("<page ", 0) == 0) {
      // Counted at the tag, so a page without words still moves the numbers of later pages.
      ++page;
    } else if (tag.rfind("<word ", 0) == 0) {
      size_t close = html.find("</word>", end);
      Word word{page, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"), Attribute(tag, "yMax"),
                Unescaped(html.substr(end + 1, close - end - 1))};
      words.push_back(word);
    }
    at = end;
  }
  return words;
}

int PdfPages(const std::string& pdf) {
  Outcome info = RunCommand({"/bin/sh", "-c", "exec pdfinfo \"$0\"", pdf});
  size_t at = info.out.find("Pages:");
  // The 6 is the length of "Pages:"; atoi skips the blanks after it.
  return info.status == 0 && at != std::string::npos ? std::atoi(info.out.c_str() + at + 6) : -1;
}

int LineOf(const Word& word, const kvprint::PageModel& model) {
  return static_cast<int>(std::floor(((word.yMin + word.yMax) / 2 - model.top) / model.LinePitch()));
}

std::string LineText(const std::vector<Word>& words, int page, int line, double pitch, const kvprint::PageModel& model) {
  std::vector<std::string> cells;
  for (const Word& word : words) {
    if (word.page != page || LineOf(word, model) != line) continue;
    // At pitch 7.2 and scale 1, a word 28.8 points from the margin starts in column 4; rounding
    // absorbs small offsets.
    auto column = static_cast<size_t>(std::lround((word.xMin - model.left) / (pitch * model.scale)));
    std::vector<std::string> characters = Characters(word.text);
    // Grows only as far as the last word reaches, which is why no blanks trail. A cell holds a
    // whole UTF-8 character, so "═" takes one column.
    if (cells.size() < column + characters.size()) cells.resize(column + characters.size(), " ");
    for (size_t i = 0; i < characters.size(); ++i) cells[column + i] = characters[i];
  }
  std::string text;
  for (const std::string& cell : cells) text += cell;
  return text;
}

}  // namespace kvprint_test
