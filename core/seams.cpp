/*
 * Supplies real time from the standard clocks, and random draws from a generator seeded once at
 * construction.
 */
#include "core/seams.h"

#include <chrono>
#include <random>

namespace veltora {

double SystemClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::monotonic() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

SystemRandom::SystemRandom() {
    std::random_device rd;
    state_ = (std::uint64_t(rd()) << 32) ^ rd() ^ 0x9E3779B97F4A7C15ull;
}

double SystemRandom::uniform() {
    // splitmix64: small, fast, good enough for picking an exercise
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits, as many as a double holds exactly, divided by 2^53: the largest result
    // stays just below 1.
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace veltora
