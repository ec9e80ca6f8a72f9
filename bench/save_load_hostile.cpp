// JsonSaver::Load of a save whose text nests an array N levels deep, against a flat array of N
// numbers: one Load each, the key derivation included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/save/JsonSaver.h"
#include "game/save/SaveCipher.h"
#include "game/save/SaveSettings.h"

namespace {

// Times how long a generated JSON text takes to load from an encrypted save. LoadNested and
// LoadFlat build the text and hand it to Load, which writes the file before the timed loop, reads
// it back inside the loop and then deletes the folder. Both share one folder per process, so they
// must run one after the other.
struct Record {
  std::vector<int> scores;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, scores)

std::filesystem::path Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tridrop_bench_save_" + std::to_string(::getpid()));
  return folder;
}

void WriteSave(const std::string& name, const std::string& text) {
  std::filesystem::create_directories(Folder());
  Utils::SaveCipher cipher{Utils::SaveSettings{}};
  engine::Bytes file = cipher.Encrypt({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(Folder() / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

void Load(benchmark::State& state, const std::string& name, const std::string& text) {
  WriteSave(name, text);
  engine::CaptureLogSink log;  // keeps the error lines out of the output
  for (auto _ : state) {
    Record r = Utils::JsonSaver::Load<Record>(Folder().string(), name);
    benchmark::DoNotOptimize(r);
    log.Clear();
  }
  std::filesystem::remove_all(Folder());
}

void LoadNested(benchmark::State& state) {
  const auto levels = static_cast<std::size_t>(state.range(0));
  // Two levels give {"scores":[[]]}: balanced JSON, but the inner array is no int for Record.
  Load(state, "nested.dat", "{\"scores\":" + std::string(levels, '[') + std::string(levels, ']') + "}");
}

void LoadFlat(benchmark::State& state) {
  // The leading 0 counts as the first number, so 3 gives [0,1,1].
  std::string text = "{\"scores\":[0";
  for (long i = 1; i < state.range(0); ++i) text += ",1";
  Load(state, "flat.dat", text + "]}");
}

}  // namespace

BENCHMARK(LoadNested)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFlat)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
