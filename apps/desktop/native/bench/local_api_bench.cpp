// Benchmarks of the exporter's document: build and render as the exporter does it, render alone,
// the same bytes produced by nlohmann-json and RapidJSON, and the writer's throughput on synthetic
// documents from 10 to 10 000 schemas.
//
// Before anything is timed, every peer's output is compared with ours byte for byte; a peer that
// differs ends the run with status 1, so no figure compares different work.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "document/openapi_document.h"
#include "local_api/openapi.h"
#include "peers.h"
#include "synthetic_document.h"

namespace {

// Schema counts for which Fixtures prepares a document and a peer. The synthetic benchmarks fetch
// both with at(), so an Arg that is missing from this list throws std::out_of_range instead of
// building the document late.
constexpr std::size_t kScales[] = {10, 100, 1'000, 10'000};

bool same_bytes(const char* what, const std::string& ours, const std::string& theirs) {
  if (ours == theirs) {
    return true;
  }
  // The scan stops at the shorter text's end, so a text that is a prefix of the other is reported
  // at its own length: "abc" against "abcd" differs at byte 3.
  std::size_t at = 0;
  while (at < ours.size() && at < theirs.size() && ours[at] == theirs[at]) {
    ++at;
  }
  std::fprintf(stderr, "%s differs from ours at byte %zu (ours %zu bytes, theirs %zu)\n", what, at,
               ours.size(), theirs.size());
  return false;
}

// Holds the inputs shared by the benchmarks. Members are initialised in declaration order, so
// local_api_text must stay above the two peers, whose initialisers parse it.
struct Fixtures {
  std::string local_api_text = local_api::local_api_openapi_json();
  document::OpenApiDocument local_api_document = local_api::LocalApiDoc().openapi();
  bench::NlohmannPeer nlohmann{local_api_text};
  bench::RapidJsonPeer rapidjson{local_api_text};
  std::map<std::size_t, document::OpenApiDocument> synthetic;
  std::map<std::size_t, std::unique_ptr<bench::RapidJsonPeer>> synthetic_rapidjson;

  Fixtures() {
    for (const std::size_t n : kScales) {
      synthetic.emplace(n, bench::synthetic_document(n));
      // The peer's template is parsed from our own rendering of the same document, so synthetic
      // must already hold n. The peer deletes its copy operations and therefore has no move
      // either, which is why the map keeps it behind a pointer.
      synthetic_rapidjson.emplace(
          n, std::make_unique<bench::RapidJsonPeer>(document::to_pretty_json(synthetic.at(n))));
    }
  }

  // The && chain stops at the first mismatch, so one run reports one difference, and once agree is
  // false the loop below renders nothing more. The nlohmann peer is compared on the local API
  // document alone, since no synthetic benchmark uses it.
  [[nodiscard]] bool peers_agree() const {
    bool agree =
        same_bytes("nlohmann-json build and render", local_api_text, nlohmann.build_and_render()) &&
        same_bytes("nlohmann-json render", local_api_text, nlohmann.render()) &&
        same_bytes("RapidJSON build and render", local_api_text, rapidjson.build_and_render()) &&
        same_bytes("RapidJSON render", local_api_text, rapidjson.render());
    for (const std::size_t n : kScales) {
      agree = agree &&
              same_bytes("RapidJSON synthetic render", document::to_pretty_json(synthetic.at(n)),
                         synthetic_rapidjson.at(n)->render());
    }
    return agree;
  }
};

// Built on the first call, which main makes through peers_agree(), so the cost of preparing
// documents and parsing templates stays out of the timed loops.
const Fixtures& fixtures() {
  static const Fixtures instance;
  return instance;
}

// Times `produce`, which returns a document text, and reports the bytes produced per second.
template <typename Produce>
void time_text(benchmark::State& state, Produce produce) {
  // Summed over all iterations because SetBytesProcessed expects the total for the run: three
  // iterations of a 500-byte text must report 1500.
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = produce();
    bytes += text.size();
    // Makes the text count as used, so the optimiser cannot drop the work that produced it.
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

std::size_t scale(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0));
}

// Takes nothing from the fixtures: each iteration makes the document again from the start, while
// BM_Ours_RenderOnly renders one that is already built.
void BM_Ours_BuildAndRender(benchmark::State& state) {
  time_text(state, [] { return local_api::local_api_openapi_json(); });
}
BENCHMARK(BM_Ours_BuildAndRender);

void BM_Ours_RenderOnly(benchmark::State& state) {
  time_text(state, [] { return document::to_pretty_json(fixtures().local_api_document); });
}
BENCHMARK(BM_Ours_RenderOnly);

void BM_Nlohmann_BuildAndRender(benchmark::State& state) {
  time_text(state, [] { return fixtures().nlohmann.build_and_render(); });
}
BENCHMARK(BM_Nlohmann_BuildAndRender);

void BM_Nlohmann_RenderOnly(benchmark::State& state) {
  time_text(state, [] { return fixtures().nlohmann.render(); });
}
BENCHMARK(BM_Nlohmann_RenderOnly);

void BM_RapidJson_BuildAndRender(benchmark::State& state) {
  time_text(state, [] { return fixtures().rapidjson.build_and_render(); });
}
BENCHMARK(BM_RapidJson_BuildAndRender);

void BM_RapidJson_RenderOnly(benchmark::State& state) {
  time_text(state, [] { return fixtures().rapidjson.render(); });
}
BENCHMARK(BM_RapidJson_RenderOnly);

void BM_Ours_RenderSynthetic(benchmark::State& state) {
  // The lookup sits outside the timed lambda, so the loop measures rendering alone.
  const auto& doc = fixtures().synthetic.at(scale(state));
  time_text(state, [&doc] { return document::to_pretty_json(doc); });
}
// These arguments must match kScales, as must those of the RapidJSON benchmark below.
BENCHMARK(BM_Ours_RenderSynthetic)->Arg(10)->Arg(100)->Arg(1'000)->Arg(10'000);

void BM_RapidJson_RenderSynthetic(benchmark::State& state) {
  const auto& peer = *fixtures().synthetic_rapidjson.at(scale(state));
  time_text(state, [&peer] { return peer.render(); });
}
BENCHMARK(BM_RapidJson_RenderSynthetic)->Arg(10)->Arg(100)->Arg(1'000)->Arg(10'000);

}  // namespace

int main(int argc, char** argv) {
  // Runs before the command line is read, so even a run that merely lists benchmarks first
  // prepares the fixtures and compares the peers.
  if (!fixtures().peers_agree()) {
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the flags it knows from argv; anything left over ends the run
  // before a benchmark starts.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
