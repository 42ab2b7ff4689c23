// Counting the file calls and failing those a test chose.

#include "lookup/platform/file_calls.h"

#include <atomic>
#include <thread>

#include "lookup/errors/system_error.h"

namespace ostrivel::lookup {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr int kAnyKind = -1;

// Set once a test has set faults; until then nothing is counted.
std::atomic<bool> underTest{false};
// Set by a test between runs, read by the calls of a run.
std::atomic<std::uint64_t> firstFailing{0};
std::atomic<std::uint64_t> lastFailing{0};
std::atomic<int> countedKind{kAnyKind};
std::atomic<bool> linksRefused{false};
std::atomic<std::uint64_t> counted{0};
std::atomic<std::uint64_t> countedOfKind{0};
std::atomic<std::int64_t> slowestMicroseconds{0};
std::atomic<int> slowedKind{kAnyKind};
std::atomic<std::uint64_t> slowness{1};

// A wait drawn from 0 to the slowest, by a step of the shared generator (splitmix64).
void WaitAWhile(FileCall call) {
  const std::int64_t slowest = slowestMicroseconds.load(kRelaxed);
  if (slowest <= 0) return;
  const int kind = slowedKind.load(kRelaxed);
  if (kind != kAnyKind && kind != static_cast<int>(call)) return;
  std::uint64_t draw = slowness.fetch_add(0x9E3779B97F4A7C15u, kRelaxed) + 0x9E3779B97F4A7C15u;
  draw = (draw ^ (draw >> 30)) * 0xBF58476D1CE4E5B9u;
  draw = (draw ^ (draw >> 27)) * 0x94D049BB133111EBu;
  draw ^= draw >> 31;
  const auto wait = static_cast<std::int64_t>(draw % static_cast<std::uint64_t>(slowest + 1));
  std::this_thread::sleep_for(std::chrono::microseconds(wait));
}

bool FailsUnderTest(FileCall call) {
  counted.fetch_add(1, kRelaxed);
  WaitAWhile(call);
  const int kind = countedKind.load(kRelaxed);
  bool fails = call == FileCall::Link && linksRefused.load(kRelaxed);
  if (kind == kAnyKind || kind == static_cast<int>(call)) {
    const std::uint64_t number = countedOfKind.fetch_add(1, kRelaxed) + 1;
    fails =
        fails || (number >= firstFailing.load(kRelaxed) && number <= lastFailing.load(kRelaxed));
  }
  return fails;
}

}  // namespace

bool FileCallFails(FileCall call) {
  if (!underTest.load(kRelaxed) || !FailsUnderTest(call)) return false;
  SetLastSystemError(FailureError(call));
  return true;
}

void SetFileCallFaults(const FileCallFaults& faults) {
  firstFailing.store(faults.first, kRelaxed);
  lastFailing.store(faults.first == 0 ? 0 : faults.last, kRelaxed);
  countedKind.store(faults.only ? static_cast<int>(*faults.only) : kAnyKind, kRelaxed);
  linksRefused.store(faults.linksRefused, kRelaxed);
  slowestMicroseconds.store(faults.slowest.count(), kRelaxed);
  slowedKind.store(faults.slowedOnly ? static_cast<int>(*faults.slowedOnly) : kAnyKind, kRelaxed);
  slowness.store(faults.seed, kRelaxed);
  counted.store(0, kRelaxed);
  countedOfKind.store(0, kRelaxed);
  underTest.store(true, kRelaxed);
}

std::uint64_t FileCallsCounted() { return counted.load(kRelaxed); }

}  // namespace ostrivel::lookup
