#pragma once
// The two random streams and the draws on them, list shuffles, texts.
//
// Every draw reseeds the engine's generator from a counter, so a draw is a pure
// function of the counter and the range: the free stream counts from the clock
// at start-up, the order stream continues the run (the same board for every
// player of a week). Each draw is its own statement: never f(G::Ram(..), G::Ram(..)).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <string>
#include <utility>
#include <vector>

#include "foundation/context/GameContext.h"
#include "foundation/notices/TextFormat.h"
#include "foundation/types/Types.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/routine/Routine.h"

class G {
public:
    // Free stream: ramSeed += 1, then draw. Int ranges exclude max, float ranges include it.
    static int Ram(int min, int max);
    static float Ram(float min, float max);
    // Order stream: next += 1, then draw.
    static int RamOrder(int min, int max);
    static float RamOrder(float min, float max);
    // Seeded draws; no counter moves.
    static int RamOrder(int seed, int min, int max);
    static int RamFixed(int min, int max, int seed);

    template <class T>
    static std::vector<T> Copy(const std::vector<T>& sources) {
        return sources;
    }
    // In place, on the free stream.
    template <class T>
    static void ListRandom(std::vector<T>& sources) {
        int count = static_cast<int>(sources.size());
        for (int i = 0; i < count; ++i) {
            int j = Ram(0, count);
            if (j != i) std::swap(sources[static_cast<size_t>(i)], sources[static_cast<size_t>(j)]);
        }
    }
    // In place, one seed per index; the caller's seed ends advanced by the count.
    template <class T>
    static void ListRandom(std::vector<T>& sources, int& seed) {
        int count = static_cast<int>(sources.size());
        for (int i = 0; i < count; ++i) {
            int j = RamFixed(0, count, seed);
            seed = Wrap(seed);
            if (j != i) std::swap(sources[static_cast<size_t>(i)], sources[static_cast<size_t>(j)]);
        }
    }
    template <class T>
    static std::vector<T> ListRandomCopy(const std::vector<T>& sources) {
        std::vector<T> copy = Copy(sources);
        ListRandom(copy);
        return copy;
    }

    // Weighted pick: with total T, the draw r in 1..T picks the first item for
    // which r exceeds the remainder after subtracting its weight; -1 for none
    // (an empty list, or every weight 0).
    static int WeightedIndex(const std::vector<int>& weights, int r);
    // Draws r = RamOrder(1, T + 1), then picks as above.
    static int RamOrderWeighted(const std::vector<int>& weights);

    // An eased progress beat on `depend`: every 0.01 s of game time onChange gets
    // the out-quad value of the time passed over dur; at the end onEnd runs. It
    // stops early with its owner.
    static engine::RoutineHandle FrameBeat(engine::SceneObject* depend, float dur, std::function<void(float)> onChange,
                                           std::function<void()> onEnd);

    // A beat on the label's object whose every step shows the whole part of
    // cur + (to - cur) × value (value within 0..1); at the end it shows `to`,
    // then runs onEnd.
    static engine::RoutineHandle NumBeat(engine::Text* label, int cur, int to, float dur,
                                         std::function<void()> onEnd = {});

    // Some interface element lies under the screen point (pixels).
    static bool IsPointerOverUI(Vec2 screenPosition);

    // The text of row idx of "文本表" (column "内容"); with arguments a format
    // whose {0}, {1} ... take their text forms.
    static std::string Content(int idx);
    template <class... A>
        requires(sizeof...(A) > 0)
    static std::string Content(int idx, const A&... args) {
        return TextFormat::Format(Content(idx), {TextArg(args)...});
    }
    // Counters wrap as 32-bit integers do.
    static int Wrap(int v) { return static_cast<int>(static_cast<uint32_t>(v) + 1u); }
};
