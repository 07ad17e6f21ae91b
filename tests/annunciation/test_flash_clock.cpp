#include "annunciation/flash_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace orv::annunciation {
namespace {

using enum Lamp;

// Fake time: the clock reads `now`.
struct FakeTime {
    std::int64_t now = 5'000'017;  // any start: phases count from the epoch
    FlashClock clock{[this] { return now; }};
};

// The instants in [from, to] at which the lamp's lit state differs from the
// millisecond before.
std::vector<std::int64_t> Changes(const FlashClock& clock, Lamp lamp, std::int64_t from,
                                  std::int64_t to)
{
    std::vector<std::int64_t> out;
    for (std::int64_t t = from; t <= to; ++t) {
        if (clock.Lit(lamp, t) != clock.Lit(lamp, t - 1)) {
            out.push_back(t);
        }
    }
    return out;
}

// The most phase changes any closed one-second window holds.
std::size_t MostChangesInOneSecond(const std::vector<std::int64_t>& changes)
{
    std::size_t most = 0;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const auto end = std::upper_bound(changes.begin() + static_cast<std::ptrdiff_t>(i),
                                          changes.end(), changes[i] + 1000);
        most = std::max(most, static_cast<std::size_t>(end - changes.begin()) - i);
    }
    return most;
}

const std::vector<FlashRates> kRates{
    {},           // the defaults
    {167, 3},     // the fastest allowed
    {250, 5},     //
    {400, 15},    // the slowest slow factor
    {100, 3},     // asks for too fast a flash
    {1, 1},       // asks for nonsense
    {300, 4},     // asks for an even factor
    {20'000, 99}  // asks for too slow a flash
};

std::string RatesName(const testing::TestParamInfo<FlashRates>& info)
{
    return "Phase" + std::to_string(info.param.fastPhaseMs) + "Factor" +
           std::to_string(info.param.slowFactor);
}

class FlashRatesCase : public testing::TestWithParam<FlashRates> {};

TEST_P(FlashRatesCase, NoLampFlashesMoreThanThreeTimesInAnyOneSecond)
{
    FakeTime time;
    time.clock.SetRates(GetParam());
    const std::int64_t start = time.clock.Epoch();
    for (Lamp lamp : {FastFlash, SlowFlash}) {
        const auto changes = Changes(time.clock, lamp, start - 3'000, start + 10'000);
        // A flash is a pair of opposite changes: three flashes are six changes.
        EXPECT_LE(MostChangesInOneSecond(changes), 6U);
    }
}

TEST_P(FlashRatesCase, FastAndSlowLampsChangeTogetherAtEverySlowChange)
{
    FakeTime time;
    time.clock.SetRates(GetParam());
    const std::int64_t start = time.clock.Epoch();
    const auto fast = Changes(time.clock, FastFlash, start - 3'000, start + 10'000);
    const auto slow = Changes(time.clock, SlowFlash, start - 3'000, start + 10'000);
    ASSERT_GE(slow.size(), 1U);
    ASSERT_GT(fast.size(), slow.size());
    for (std::int64_t t : slow) {
        EXPECT_TRUE(std::binary_search(fast.begin(), fast.end(), t)) << t - start;
        EXPECT_EQ(time.clock.Lit(FastFlash, t), time.clock.Lit(SlowFlash, t)) << t - start;
    }
}

TEST_P(FlashRatesCase, NextChangeIsTheNextInstantTheLampChanges)
{
    FakeTime time;
    time.clock.SetRates(GetParam());
    const std::int64_t start = time.clock.Epoch();
    // Long enough to hold two changes of the slowest lamp either side.
    const std::int64_t margin = 2 * time.clock.PhaseLength(SlowFlash);
    for (Lamp lamp : {FastFlash, SlowFlash}) {
        const auto changes = Changes(time.clock, lamp, start - margin, start + 10'000 + margin);
        for (std::int64_t t = start - margin / 2; t < start + 10'000; t += 7) {
            const auto next = std::upper_bound(changes.begin(), changes.end(), t);
            ASSERT_NE(next, changes.end());
            ASSERT_EQ(time.clock.NextChange(lamp, t), *next) << t - start;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, FlashRatesCase, testing::ValuesIn(kRates), RatesName);

TEST(FlashClock, ThePhaseCapIsTheShortestThatKeepsThreeFlashesASecond)
{
    // One millisecond shorter and some second holds seven changes.
    const auto changesAt = [&](std::int32_t phase) {
        std::vector<std::int64_t> out;
        for (std::int64_t t = 0; t <= 10'000; t += phase) {
            out.push_back(t);
        }
        return MostChangesInOneSecond(out);
    };
    EXPECT_EQ(changesAt(kMinFlashPhaseMs), 6U);
    EXPECT_EQ(changesAt(kMinFlashPhaseMs - 1), 7U);
}

TEST(FlashClock, RatesAreClampedToSafeOddDivisions)
{
    EXPECT_EQ(Clamped({}), (FlashRates{200, 3}));
    EXPECT_EQ(Clamped({100, 3}), (FlashRates{kMinFlashPhaseMs, 3}));
    EXPECT_EQ(Clamped({300, 4}), (FlashRates{300, 5}));
    EXPECT_EQ(Clamped({300, 1}), (FlashRates{300, 3}));
    EXPECT_EQ(Clamped({50'000, 100}), (FlashRates{kMaxFlashPhaseMs, kMaxSlowFactor}));
    EXPECT_EQ(kMaxSlowFactor % 2, 1);
}

TEST(FlashClock, SettingRatesRestartsEveryLampLit)
{
    FakeTime time;
    time.now += 333;
    EXPECT_EQ(time.clock.SetRates({250, 3}), (FlashRates{250, 3}));
    EXPECT_EQ(time.clock.Epoch(), time.now);
    EXPECT_TRUE(time.clock.Lit(FastFlash, time.now));
    EXPECT_TRUE(time.clock.Lit(SlowFlash, time.now));
    EXPECT_FALSE(time.clock.Lit(FastFlash, time.now + 250));
    EXPECT_EQ(time.clock.NextChange(FastFlash, time.now), time.now + 250);
    EXPECT_EQ(time.clock.NextChange(SlowFlash, time.now), time.now + 750);
}

TEST(FlashClock, SteadyAndDarkLampsNeverChange)
{
    FakeTime time;
    EXPECT_TRUE(time.clock.Lit(Steady, time.now + 123));
    EXPECT_FALSE(time.clock.Lit(Off, time.now + 123));
    EXPECT_EQ(time.clock.NextChange(Steady, time.now), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(time.clock.NextChange(Off, time.now), std::numeric_limits<std::int64_t>::max());
}

}  // namespace
}  // namespace orv::annunciation
