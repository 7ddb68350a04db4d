/*
 * Resolves the embedding levels of a paragraph once, in the constructor, and then answers line by
 * line from that stored result. VisualRuns copies the stored types and levels, has FriBidi reorder
 * one line's slice, and folds the resulting map into runs. Text whose levels are all 0 skips
 * FriBidi there and is split at the cuts alone.
 */
#include "platform/render/BidiParagraph.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

#include "platform/engine/Debug.h"

namespace engine {

BidiParagraph::BidiParagraph(std::u32string_view text) {
    const std::size_t n = text.size();
    levels_.assign(n, 0);
    types_.assign(n, 0);
    if (n == 0) return;

    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(n);
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data());
    std::vector<FriBidiBracketType> brackets(n);
    fribidi_get_bracket_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());

    // FriBidi returns the highest level plus one, so even pure left-to-right text gives 1 and 0 is
    // left to mean failure.
    FriBidiParType base = FRIBIDI_PAR_ON;  // first strong character decides; none → left to right
    std::vector<FriBidiLevel> levels(n, 0);
    const FriBidiLevel result = fribidi_get_par_embedding_levels_ex(
        types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base, levels.data());
    if (result == 0) {
        // Only on allocation failure; plain left-to-right is a readable fallback.
        Debug::LogError("BidiParagraph: FriBidi could not resolve levels; showing the text left to right");
        // Levels are still all 0 and plain_ is still true, so VisualRuns takes its plain path and
        // does not read the zeroed types_.
        return;
    }
    rightToLeft_ = FRIBIDI_IS_RTL(base);
    for (std::size_t i = 0; i < n; ++i) {
        types_[i] = types[i];
        // FriBidiLevel is signed; clamping first keeps a negative level from wrapping to a large
        // unsigned one.
        levels_[i] = static_cast<std::uint8_t>(std::max<FriBidiLevel>(levels[i], 0));
        if (levels_[i] != 0) plain_ = false;
    }
}

std::vector<BidiRun> BidiParagraph::VisualRuns(std::size_t begin, std::size_t end,
                                               const std::vector<std::size_t>& cuts) const {
    std::vector<BidiRun> runs;
    // The early return also protects the unsigned end - begin below from wrapping.
    end = std::min(end, levels_.size());
    if (begin >= end) return runs;
    const auto isCut = [&](std::size_t position) { return std::binary_search(cuts.begin(), cuts.end(), position); };

    // Starting at begin + 1 means a cut at begin makes no empty run: [0, 5) with cuts {0, 2} gives
    // [0, 2) and [2, 5).
    if (plain_) {
        BidiRun run{begin, begin, 0};
        for (std::size_t p = begin + 1; p < end; ++p) {
            if (isCut(p)) {
                run.end = p;
                runs.push_back(run);
                run.begin = p;
            }
        }
        run.end = end;
        runs.push_back(run);
        return runs;
    }

    // fribidi_reorder_line works on whole-paragraph arrays with an offset; it applies L1 to the levels
    // (still in logical order) and permutes the map into visual order.
    const std::size_t n = levels_.size();
    // Working copies, because the reorder rewrites levels for this line while the members must
    // serve other lines.
    std::vector<FriBidiCharType> types(types_.begin(), types_.end());
    std::vector<FriBidiLevel> levels(levels_.begin(), levels_.end());
    std::vector<FriBidiStrIndex> map(n);
    std::iota(map.begin(), map.end(), 0);
    const FriBidiParType base = rightToLeft_ ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    const FriBidiLevel ok =
        fribidi_reorder_line(0, types.data(), static_cast<FriBidiStrIndex>(end - begin),
                             static_cast<FriBidiStrIndex>(begin), base, levels.data(), nullptr, map.data());
    if (ok == 0) {
        Debug::LogError("BidiParagraph: FriBidi could not reorder a line; showing it in logical order");
        std::iota(map.begin(), map.end(), 0);
    }

    // Consecutive visual positions that are consecutive logical positions in the run's own direction, at
    // one level, with no cut between them, form one run.
    BidiRun run;
    std::size_t previous = 0;
    for (std::size_t p = begin; p < end; ++p) {
        const std::size_t logical = static_cast<std::size_t>(map[p]);
        const int level = levels[logical];
        bool continues = false;
        if (p > begin && level == run.level) {
            // A cut at c separates c - 1 from c, so the higher position of the pair is tested:
            // logical going up, previous going down. Level 1 text at 3..5 maps to 5, 4, 3; with a
            // cut at 4 it gives [4, 6), then [3, 4).
            if (level % 2 == 0)
                continues = logical == previous + 1 && !isCut(logical);
            else
                continues = logical + 1 == previous && !isCut(previous);
        }
        if (continues) {
            if (level % 2 == 0)
                run.end = logical + 1;
            else
                run.begin = logical;
        } else {
            if (p > begin) runs.push_back(run);
            run = BidiRun{logical, logical + 1, level};
        }
        previous = logical;
    }
    runs.push_back(run);
    return runs;
}

}  // namespace engine
