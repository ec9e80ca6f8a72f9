// stage_gen: proposes stage records, plays each with the built-in player, keeps those it proves and
// ranks them by measured difficulty; or measures a whole table and draws its curve (see Usage()).
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/master/MasterDataError.h"
#include "game/master/MasterManager.h"
#include "game/master/MasterStageCollection.h"
#include "tests/support/RankCorrelation.h"
#include "tools/stage_gen/CurvePlot.h"
#include "tools/stage_gen/ProcessPool.h"
#include "tools/stage_gen/StageIdeas.h"
#include "tools/stage_gen/StageTrial.h"
#include "tools/stage_gen/TableText.h"

namespace {

using Master::MasterStage;
using stagegen::Trial;
using stagegen::Verdict;

const char* Usage() {
  return "usage: stage_gen ideas\n"
         "       stage_gen propose [--idea NAME[,NAME...]] [--count N] [--seed S] [--tries T] [--jobs J]\n"
         "                         [--table BASE.json] [--first-id N] [--out RECORDS.json]\n"
         "       stage_gen measure TABLE.json [--tries T] [--jobs J] [--plot CURVE.svg]\n"
         "\n"
         "propose: N candidates of each idea (all ideas when none is named), drawn from seed S, each\n"
         "  played T times by the built-in player (started 0, 1, 2, 0, ... frames later, its first move\n"
         "  0, 0, 0, 3, 9, 18, ... frames late) and once by nobody, J processes side by side (default:\n"
         "  one per core). Rejected: those cleared by doing nothing, not cleared by each of the first\n"
         "  three tries (how a run plays it), or cleared fewer than 7 times in 8. The rest are ranked\n"
         "  by difficulty (median frames to clear, from the first launch to the frame every goal is full,\n"
         "  over the clear rate) and written to RECORDS.json in that order, ids from N (default: after\n"
         "  BASE's last), each next naming the one after, the last -1: ready to append to BASE\n"
         "  (default assets/MasterData/MasterStage.json), whose last record's next must then name the\n"
         "  first. The same arguments propose, measure and write the same records again.\n"
         "measure: every stage of TABLE, in table order, with the rank correlation of table order and\n"
         "  frames to clear, and the curve drawn to CURVE.svg.\n";
}

// Zero or empty can mean not given: Parse fills in jobs, Propose works out firstId from the base
// table, and an empty out or plot writes no file.
struct Options {
  std::string mode;
  std::string table;
  std::vector<std::string> ideas;
  int count = 4;
  unsigned long long seed = 1;
  int tries = 8;
  int jobs = 0;
  int firstId = 0;
  std::string out;
  std::string plot;
};

// Ends the process with 2, the status main also gives for an exception; 1 is left to Measure, for
// a table with stages that are not kept.
[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "stage_gen: %s\n%s", why.c_str(), Usage());
  std::exit(2);
}

// Takes the whole of `text` as a decimal number or leaves through Fail: for 12x, strtoll stops at
// the x, so *end is not zero. Empty text needs its own test, since strtoll then returns 0 with
// *end at the terminator.
long Number(const std::string& option, const std::string& text, long lo, long hi) {
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would
  // reject a good number.
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end || errno || v < lo || v > hi)
    Fail(option + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
         ", not \"" + text + "\"");
  return static_cast<long>(v);
}

// Reads the mode, then the table for measure, then the options. An option that belongs to another
// mode matches no branch and falls to the last one, as unknown.
Options Parse(int argc, char** argv) {
  Options o;
  if (argc < 2) Fail("say what to do");
  o.mode = argv[1];
  if (o.mode == "--help") {
    std::fputs(Usage(), stdout);
    std::exit(0);
  }
  if (o.mode != "ideas" && o.mode != "propose" && o.mode != "measure") Fail("no such command: " + o.mode);
  int i = 2;
  if (o.mode == "measure") {
    if (argc < 3 || argv[2][0] == '-') Fail("measure needs a table");
    o.table = argv[i++];
  }
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves i on to the value it returns, so the loop does not read that value as an option; a
    // second call for the same option would take the next argument too.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Fail(a + " needs a value");
      return argv[++i];
    };
    const bool proposing = o.mode == "propose";
    if (a == "--tries" && o.mode != "ideas") {
      o.tries = static_cast<int>(Number(a, value(), 1, 64));
    } else if (a == "--jobs" && o.mode != "ideas") {
      o.jobs = static_cast<int>(Number(a, value(), 1, 1024));
    } else if (a == "--plot" && o.mode == "measure") {
      o.plot = value();
    } else if (a == "--idea" && proposing) {
      std::string list = value();
      // Splits at commas: for a,b the names start at 0 and 2. The last search finds no comma, so
      // min ends the name at the list's size, 3, and start becomes 4, which ends the loop. Because
      // start may equal the size, a trailing comma gives an empty name, which is looked up too.
      for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, comma - start);
        // Names are checked here because Propose dereferences what FindIdea returns without a
        // test.
        if (!stagegen::FindIdea(name)) Fail("no idea is named \"" + name + "\" (stage_gen ideas lists them)");
        o.ideas.push_back(name);
        start = comma + 1;
      }
    } else if (a == "--count" && proposing) {
      o.count = static_cast<int>(Number(a, value(), 1, 10000));
    } else if (a == "--seed" && proposing) {
      o.seed = static_cast<unsigned long long>(Number(a, value(), 0, 1L << 40));
    } else if (a == "--table" && proposing) {
      o.table = value();
    } else if (a == "--first-id" && proposing) {
      // The range starts at 2, so 0 stays free to mean that no id was given.
      o.firstId = static_cast<int>(Number(a, value(), 2, 1L << 30));
    } else if (a == "--out" && proposing) {
      o.out = value();
    } else {
      Fail("unknown option for " + o.mode + ": " + a);
    }
  }
  if (o.mode == "propose" && o.table.empty()) o.table = "assets/MasterData/MasterStage.json";
  // hardware_concurrency may return 0 when the count is unknown; one process is used then.
  if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return o;
}

// Copies the records out of the loaded collection, so the result does not depend on its lifetime.
// Throws on a table with no stage, so callers have at least one.
std::vector<MasterStage> LoadTable(const std::string& path) {
  engine::CaptureLogSink log;
  std::vector<MasterStage> out;
  const auto table = Master::MasterStageCollection::LoadFromFile(path);
  for (const auto& s : table->GetAll()) out.push_back(*s);
  if (out.empty()) throw std::runtime_error("the table " + path + " has no stage");
  return out;
}

// 30 red and 10 blue give, for example, R30(1,5) B10(-2,3.5). A goal with a target of 0 or less is
// left out, and the space goes only before a goal that is not the first.
std::string GoalsText(const MasterStage& s) {
  std::string out;
  auto goal = [&](const char* c, int target, engine::Vec3 p) {
    if (target <= 0) return;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%s%d(%g,%g)", out.empty() ? "" : " ", c, target,
                  static_cast<double>(p.x), static_cast<double>(p.y));
    out += buf;
  };
  goal("R", s.red, s.redPos);
  goal("G", s.green, s.greenPos);
  goal("B", s.blue, s.bluePos);
  return out;
}

struct Row {
  std::string label;
  Trial trial;
  Verdict verdict;
};

void PrintTable(const std::vector<Row>& rows, const char* first) {
  std::printf("%-5s %-4s %-18s %6s %6s %6s  %-34s %7s %16s %8s %5s %5s %4s %10s  %s\n", first, "id", "idea",
              "launch", "balls", "blocks", "goals", "cleared", "frames med(min-max)", "launched", "moved",
              "spare", "idle", "difficulty", "verdict");
  int n = 0;
  for (const Row& r : rows) {
    const MasterStage& s = r.trial.stage;
    const Verdict& v = r.verdict;
    char frames[40] = "-";
    if (v.cleared)
      std::snprintf(frames, sizeof frames, "%ld(%ld-%ld)", v.medianFrames, v.fewestFrames, v.mostFrames);
    const std::string balls = s.totalBall < 0 ? "-" : std::to_string(s.totalBall);
    const std::string spare = v.spare < 0 ? "-" : std::to_string(v.spare);
    // A dash means the idle run was not played, which differs from no: played, without a clear.
    const char* idle = !r.trial.idle ? "-" : v.idleCleared ? "CLEAR" : "no";
    std::printf("%-5d %-4d %-18s %6g %6s %6d  %-34s %4d/%-2d %16s %8.1f %5.1f %5s %4s %10.0f  %s\n", ++n,
                s.id, r.label.c_str(), static_cast<double>(s.generateX), balls.c_str(), s.initOperatableNum,
                GoalsText(s).c_str(), v.cleared, v.tries, frames, v.launched, v.blocksMoved, spare.c_str(),
                idle, v.difficulty, v.rejected.empty() ? "kept" : v.rejected.c_str());
  }
}

/// Measures `stages` of the table file `tablePath` side by side; `labels` name them in the output.
std::vector<Row> MeasureAll(const std::string& tablePath, const std::vector<MasterStage>& stages,
                            const std::vector<std::string>& labels, const Options& o) {
  // One slot per stage, filled by index, so the rows keep the order of `stages` whichever job
  // reports first.
  std::vector<std::optional<Row>> rows(stages.size());
  // Failures are gathered rather than thrown at once, so the remaining results are still taken in
  // and each failure is printed before the throw below.
  std::vector<std::string> failures;
  const auto began = std::chrono::steady_clock::now();
  int finished = 0;
  stagegen::RunInProcesses(
      static_cast<int>(stages.size()), o.jobs,
      [&](int i) {
        // The worker's part: it must load the file that holds the stage before Measure plays it.
        // The trial goes back as text because the rows live in the parent's memory.
        Master::MasterManager::Instance().SetStageFileOverride(tablePath);
        Master::MasterManager::Instance().Init();
        return stagegen::Encode(stagegen::Measure(stages[static_cast<std::size_t>(i)], o.tries));
      },
      [&](int i, const stagegen::JobOutput& out) {
        const MasterStage& s = stages[static_cast<std::size_t>(i)];
        ++finished;
        if (!out.ok) {
          failures.push_back("stage " + std::to_string(s.id) + ": " + out.text);
          return;
        }
        try {
          Trial t = stagegen::Decode(s, out.text);
          Verdict v = stagegen::Judge(t);
          // The trial is moved only now, after Judge has read it.
          rows[static_cast<std::size_t>(i)] = Row{labels[static_cast<std::size_t>(i)], std::move(t), v};
        } catch (const std::exception& e) {
          failures.push_back(e.what());
        }
        // The carriage return rewrites a single progress line, which suits a terminal only; a
        // redirected stderr gets just the summary.
        if (isatty(STDERR_FILENO)) {
          std::fprintf(stderr, "\rmeasured %d of %zu", finished, stages.size());
          std::fflush(stderr);
        }
      });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::fprintf(stderr, "%smeasured %zu stages, %d tries each, in %.1f s with %d processes\n",
               isatty(STDERR_FILENO) ? "\r" : "", stages.size(), o.tries, seconds, o.jobs);
  for (const std::string& f : failures) std::fprintf(stderr, "stage_gen: failed: %s\n", f.c_str());
  if (!failures.empty()) throw std::runtime_error("some stages could not be measured");
  std::vector<Row> out;
  // A reported job leaves either a row or a failure, so with no failures its slot can be
  // dereferenced.
  for (auto& r : rows) out.push_back(std::move(*r));
  return out;
}

int Ideas() {
  for (const stagegen::StageIdea& i : stagegen::Ideas())
    std::printf("%-15s %s\n", i.name.c_str(), i.what.c_str());
  return 0;
}

// Draws the candidates, has them played from a scratch table, sorts them and renumbers the kept
// ones. The ids used for playing are temporary; those in the output are given after the sort.
int Propose(const Options& o) {
  const std::vector<MasterStage> base = LoadTable(o.table);
  int lastId = 0;
  for (const MasterStage& s : base) lastId = std::max(lastId, s.id);
  std::vector<MasterStage> candidates;
  std::vector<std::string> labels;
  std::vector<std::string> ideas = o.ideas;
  if (ideas.empty())
    for (const stagegen::StageIdea& i : stagegen::Ideas()) ideas.push_back(i.name);
  for (const std::string& name : ideas) {
    for (int k = 0; k < o.count; ++k) {
      // Ids run on from the base table across ideas: with a last id of 30 and 4 candidates each,
      // the second idea starts at 35.
      const int id = lastId + 1 + static_cast<int>(candidates.size());
      candidates.push_back(stagegen::Propose(*stagegen::FindIdea(name), o.seed, k, id));
      labels.push_back(name + "#" + std::to_string(k));
    }
  }
  // The candidates are played as records of one table, after the base table, which gives the run
  // its stage 1.
  std::vector<MasterStage> all = base;
  all.insert(all.end(), candidates.begin(), candidates.end());
  // mkstemp writes over the six X characters in this string and creates the file, so runs side by
  // side get separate tables.
  std::string tablePath = (std::filesystem::temp_directory_path() / "stage_gen-XXXXXX").string();
  const int fd = mkstemp(tablePath.data());
  if (fd < 0) throw std::runtime_error("Failed to make a scratch table in " + tablePath);
  close(fd);
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // worker loads it.
  std::ofstream(tablePath) << stagegen::TableText(all);
  std::vector<Row> rows;
  try {
    rows = MeasureAll(tablePath, candidates, labels, o);
  } catch (...) {
    std::filesystem::remove(tablePath);
    throw;
  }
  std::filesystem::remove(tablePath);

  // Kept rows come first, by rising difficulty. Two rejected rows compare as equal, whatever their
  // difficulty, so the stable sort leaves them in the order proposed.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    const bool ka = a.verdict.rejected.empty(), kb = b.verdict.rejected.empty();
    if (ka != kb) return ka;
    return ka && a.verdict.difficulty < b.verdict.difficulty;
  });
  std::printf("seed %llu, %d tries each\n", o.seed, o.tries);
  PrintTable(rows, "rank");

  std::vector<MasterStage> kept;
  // Ids are given in ranking order: from 40, three kept stages become 40, 41 and 42, with next 41,
  // 42 and, set after the loop, -1.
  int id = o.firstId ? o.firstId : lastId + 1;
  for (const Row& r : rows) {
    if (!r.verdict.rejected.empty()) continue;
    MasterStage s = r.trial.stage;
    s.initSeed = stagegen::SeedFor(id);
    s.id = id;
    s.next = id + 1;
    ++id;
    kept.push_back(s);
  }
  if (!kept.empty()) kept.back().next = -1;
  std::printf("kept %zu of %zu\n", kept.size(), rows.size());
  if (!o.out.empty()) {
    std::ofstream out(o.out);
    // The lines carry the indent and commas that TableText uses but no enclosing object, so they
    // fit inside an existing table.
    for (std::size_t i = 0; i < kept.size(); ++i)
      out << "    " << stagegen::RecordLine(kept[i]) << (i + 1 < kept.size() ? ",\n" : "\n");
    if (!out) throw std::runtime_error("Failed to write " + o.out);
    std::printf("records written to %s (ids %d to %d)\n", o.out.c_str(), kept.empty() ? 0 : kept.front().id,
                kept.empty() ? 0 : kept.back().id);
  }
  return 0;
}

// Workers load the same file as this function, so no scratch table is needed. Returns 0 when each
// stage is kept, else 1, so a script can test a table by the exit status.
int Measure(const Options& o) {
  const std::vector<MasterStage> stages = LoadTable(o.table);
  std::vector<Row> rows = MeasureAll(o.table, stages, std::vector<std::string>(stages.size(), "-"), o);
  PrintTable(rows, "order");
  std::vector<double> order, frames;
  std::vector<stagegen::CurvePoint> points;
  int kept = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Verdict& v = rows[i].verdict;
    kept += v.rejected.empty() ? 1 : 0;
    // 7 clears in 8 tries give the rate 0.875. A stage without a clear still gets its point, at
    // rate 0.
    points.push_back({rows[i].trial.stage.id, v.medianFrames, v.fewestFrames, v.mostFrames,
                      v.tries ? static_cast<double>(v.cleared) / v.tries : 0});
    // Without a clear there is no median to compare, so the stage is left out of the correlation;
    // the others keep their table positions, gaps included.
    if (v.cleared) {
      order.push_back(static_cast<double>(i));
      frames.push_back(static_cast<double>(v.medianFrames));
    }
  }
  std::printf("kept %d of %zu\n", kept, rows.size());
  if (order.size() >= 2) {
    const double rho = support::Spearman(order, frames);
    std::printf("rank correlation of table order and median frames to clear: %.3f (%zu stages)\n", rho,
                order.size());
  }
  if (!o.plot.empty()) {
    std::ofstream out(o.plot);
    out << stagegen::CurveSvg(points, "Frames to clear and clear rate by stage, built-in player, " +
                                          std::to_string(o.tries) + " tries each");
    if (!out) throw std::runtime_error("Failed to write " + o.plot);
    std::printf("curve drawn to %s\n", o.plot.c_str());
  }
  return kept == static_cast<int>(rows.size()) ? 0 : 1;
}

}  // namespace

// Parse stays outside the try, since it reports its own errors and exits. Exceptions from the
// commands end as one line on stderr and status 2.
int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  try {
    if (o.mode == "ideas") return Ideas();
    if (o.mode == "propose") return Propose(o);
    return Measure(o);
  } catch (const Master::MasterDataError& e) {
    std::fprintf(stderr, "stage_gen: %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stage_gen: %s\n", e.what());
  }
  return 2;
}
