// How fast the console takes in a flood of input: 4 MiB pasted while a bar
// waits for a click is decoded and dropped key by key, and the keys a bar
// does not take never pile up. "bytes_per_second" is the decoding rate; the
// key queue stays empty however much arrives.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/input_queue.hpp"
#include "platform/key_decoder.hpp"

namespace velcorin {
namespace {

void BM_FloodAtABar(benchmark::State& state) {
  const std::string block(4096, 'x');  // one read's worth; 'x' chooses no label
  constexpr int kBlocks = 1024;        // 4 MiB
  std::vector<DecodedInput> got;
  for (auto _ : state) {
    KeyDecoder decoder(true);
    InputQueue queue;
    queue.set_bar_keys({'E', 'e', key::kEsc});
    queue.set_waiting(true);
    for (int b = 0; b < kBlocks; ++b) {
      got.clear();
      decoder.feed(block, got);
      for (const DecodedInput& in : got) queue.push_key(in.key);
    }
    if (queue.size() != 0) state.SkipWithError("keys piled up");
    benchmark::DoNotOptimize(queue);
  }
  state.SetBytesProcessed(state.iterations() * kBlocks * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(BM_FloodAtABar)->Unit(benchmark::kMillisecond);

// Mouse reports and keys mixed, as a terminal sends them during a session.
void BM_DecodeMixedInput(benchmark::State& state) {
  std::string burst;
  for (int i = 0; i < 256; ++i)
    burst += "5000\t\x1b[A\x1b[M #8\x1b[M##8\x1b[<0;20;24M\x1b[<0;20;24m\x1bOP\r";
  std::vector<DecodedInput> got;
  for (auto _ : state) {
    KeyDecoder decoder(true);
    got.clear();
    decoder.feed(burst, got);
    benchmark::DoNotOptimize(got.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(burst.size()));
}
BENCHMARK(BM_DecodeMixedInput);

}  // namespace
}  // namespace velcorin
