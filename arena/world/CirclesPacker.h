#pragma once
// Circle packing of the snakes' start places: a relaxation spread over
// frames. Every iteration pushes each overlapping pair apart (candidates come
// from a grid of cells about one largest diameter wide) and then pushes
// circles that stick out back into the zone; the packing ends once an
// iteration's total push is small, or when its budget is spent.
//
//   Engine::Routine r = CirclesPacker::Pack(circles, zone, maxRadius, 20);
//   while (r.MoveNext()) { /* next frame */ }   // at most 21 steps
//
// The circles are moved in place and must outlive the routine; when the
// routine ends or is dropped they leave its grid.
#include <memory>
#include <optional>
#include <vector>

#include "arena/data_structures/SpatialGrid.h"
#include "arena/world/PackZones.h"
#include "arena/world/PackedCircle.h"
#include "engine/time/Routine.h"

namespace Packing {

// The state one packing keeps between its steps.
class PackingRelaxation {
public:
    PackingRelaxation(std::vector<PackedCircle*> circles, std::shared_ptr<const IPackZone> zone,
                      float maxPackedCircleRadius, int maxIterations);
    ~PackingRelaxation();
    PackingRelaxation(const PackingRelaxation&) = delete;
    PackingRelaxation& operator=(const PackingRelaxation&) = delete;

    // Makes the grid, files the circles and picks the loose or tight
    // parameters. False when there is nothing to pack (no circles, or no
    // positive cell size): then no grid is made.
    bool SetUp();
    // The total push of the last iteration is small enough, or the budget is spent.
    bool IsComplete() const;
    // One iteration: the pair pass, then the zone pass.
    void Iterate();
    // Counts the iteration just done against the budget.
    void Advance();

    // Pushes a and b apart when they overlap, both by the energies they had
    // before this pair; true with the (scaled) overlap when they did. Neither
    // is moved in any grid.
    static bool PushPair(PackedCircle& a, PackedCircle& b, float pushFactor, float& overlap);
    // Applies the zone's push when the circle sticks out; true with the overlap then.
    static bool PushIntoZone(const IPackZone& zone, PackedCircle& circle, float& overlap);

    float PushFactor() const { return _iterationsDone > _maxPushForceIterations ? _pushFactorMin : _pushFactorMax; }
    float AccumulatedPushForce() const { return _accumulatedPushForce; }
    float CompleteForceApproximated() const { return _completeForceApproximated; }
    int MaxPushForceIterations() const { return _maxPushForceIterations; }
    float PushFactorMin() const { return _pushFactorMin; }
    float PushFactorMax() const { return _pushFactorMax; }
    int IterationsDone() const { return _iterationsDone; }
    const DataStructures::SpatialGrid* Grid() const { return _grid ? &*_grid : nullptr; }
    const std::vector<PackedCircle*>& Circles() const { return _circles; }
    const IPackZone& Zone() const { return *_zone; }

private:
    void LeaveGrid();

    std::vector<PackedCircle*> _circles;
    std::shared_ptr<const IPackZone> _zone;
    float _maxPackedCircleRadius;
    int _iterationsLeft;
    std::optional<DataStructures::SpatialGrid> _grid;
    float _accumulatedPushForce = 0.0f;
    int _iterationsDone = 0;
    int _maxPushForceIterations = 0;
    float _pushFactorMin = 0.0f;
    float _pushFactorMax = 0.0f;
    float _completeForceApproximated = 0.0f;
    std::vector<PackedCircle*> _candidates;
};

class CirclesPacker {
public:
    // The packing routine, not started: the caller steps it once per frame.
    static Engine::Routine Pack(std::vector<PackedCircle*> circlesToPack, std::shared_ptr<const IPackZone> packingZone,
                                float maxPackedCircleRadius, int maxIterations);
};

}  // namespace Packing
