#pragma once
// Inside NavMesh: the Detour helpers the tile cache needs and the scratch
// buffers the queries reuse. Only NavMesh*.cpp include this.
#include <cstring>
#include <string>
#include <vector>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include "engine/nav/NavMesh.h"

namespace engine {

// Polygon flags: everything we build is walkable ground.
constexpr unsigned short kNavFlagWalk = 1;
// Boxes are grown by this many cells beyond the agent radius: contour
// simplification may cut a polygon edge up to about a cell into the eroded
// margin (mostly at box corners), and agents must keep the whole radius.
constexpr float kObstacleMarginCells = 1.0f;

// Tiles are small and rebuilt rarely; storing them uncompressed costs a few
// hundred kilobytes for a whole venue and saves a compression library.
struct NavCopyCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

struct NavMeshProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            polyAreas[i] = 0;
            polyFlags[i] = kNavFlagWalk;
        }
    }
};

struct NavMesh::Obstacle {
    uint16_t generation = 0;
    bool used = false;
    NavBox box;                       // as given, before widening
    std::vector<NavBox> pieces;       // widened, each small enough for the tile cache
    std::vector<dtObstacleRef> refs;  // one per submitted piece
};

struct NavMesh::Detail {
    NavCopyCompressor compressor;
    NavMeshProcess process;
    dtTileCacheAlloc alloc;
    dtQueryFilter filter;
    std::vector<dtPolyRef> polys;
    std::vector<float> straight;
    std::vector<dtObstacleRef> removals;  // pieces to take out of the tile cache
    std::vector<ObstacleId> additions;    // obstacles whose pieces are still to go in
    float tileWorld = 0;
};

}  // namespace engine
