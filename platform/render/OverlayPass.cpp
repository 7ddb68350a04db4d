/*
 * Keeps a list of drawing callbacks and calls them in the order they were added. Add returns a
 * token that Remove takes to find the entry again, and both ask for a new frame when the list
 * changes.
 */
#include "platform/render/OverlayPass.h"

#include <vector>

#include "platform/engine/Redraw.h"

namespace engine {

namespace {

struct Entry {
    OverlayPass::Token token;
    std::function<void(Renderer2D&)> draw;
};

struct State {
    std::vector<Entry> entries;
    OverlayPass::Token nextToken = 0;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

OverlayPass::Token OverlayPass::Add(std::function<void(Renderer2D&)> draw) {
    State& state = GetState();
    // Tokens start at 1, and Clear does not restart the count, so a token from before a Clear does
    // not match a later entry.
    const Token token = ++state.nextToken;
    state.entries.push_back(Entry{token, std::move(draw)});
    Redraw::Request();
    return token;
}

bool OverlayPass::Remove(Token token) {
    State& state = GetState();
    const auto removed = std::erase_if(state.entries, [&](const Entry& e) { return e.token == token; });
    // An unknown or already removed token asks for no frame and gives false.
    if (removed > 0) Redraw::Request();
    return removed > 0;
}

void OverlayPass::Clear() { GetState().entries.clear(); }

int OverlayPass::count() { return static_cast<int>(GetState().entries.size()); }

void OverlayPass::DrawAll(Renderer2D& renderer) {
    // A callback may add or remove overlays; work from a snapshot.
    const std::vector<Entry> snapshot = GetState().entries;
    // An overlay removed by an earlier callback is still drawn in this round, and one added now
    // waits for the next.
    for (const Entry& entry : snapshot)
        if (entry.draw) entry.draw(renderer);
}

}  // namespace engine
