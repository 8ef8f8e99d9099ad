#pragma once

#include <deque>
#include <map>
#include <tuple>

#include "engine/render/scenery.h"

namespace sixfold {

/// Still meshes merged into a few large ones, by material and by neighbourhood so that most can be skipped unseen.
class StaticBatch {
public:
    struct Chunk {
        Mesh mesh;
        const Material* material = nullptr;
        bool castShadows = true;
        bool small = false;
        int layer = 0;
    };

    void Add(const SceneryPiece& piece, int layer);
    std::deque<Chunk>& Chunks() { return chunks_; }

private:
    std::deque<Chunk> chunks_;
    std::map<std::tuple<const Material*, bool, bool, int, int, int>, Chunk*> byKey_;
};

} // namespace sixfold
