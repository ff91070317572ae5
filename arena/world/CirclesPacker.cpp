/*
 * Separates overlapping circles inside a zone, one relaxation iteration per step of a coroutine.
 * Pack keeps a PackingRelaxation in its frame, sets it up once, then loops: test for completion,
 * iterate, yield, count the iteration. The circles belong to the caller and are moved through raw
 * pointers, so each move is followed by refiling in the grid. The push an iteration sums up
 * decides whether another one runs.
 */
#include "arena/world/CirclesPacker.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace Packing {

namespace {

constexpr Engine::LogTag kLog{"[CirclesPacker] "};
constexpr float kPi = 3.1415927f;

// Below this share of the zone's area the circles fit loosely.
constexpr float kLooseAreaShare = 0.75f;
// A pair closer than this is pushed along its raw difference (zero when coincident).
constexpr float kMinDirectionLength = 0.001f;

// PushFactor compares with a strict greater-than, so the larger factor lasts one iteration longer
// than the first number: five for loose, four for tight.
struct Parameters {
    int maxPushForceIterations;
    float pushFactorMin;
    float pushFactorMax;
};
constexpr Parameters kLoose{4, 1.0f, 2.0f};
constexpr Parameters kTight{3, 0.5f, 1.0f};
// Done when an iteration pushes less than this share of the zone's half
// sizes (loose) or of the circles' summed radii (tight).
constexpr float kLooseCompleteShare = 0.05f;
constexpr float kTightCompleteShare = 0.5f;

}  // namespace

PackingRelaxation::PackingRelaxation(std::vector<PackedCircle*> circles, std::shared_ptr<const IPackZone> zone,
                                     float maxPackedCircleRadius, int maxIterations)
    : _circles(std::move(circles)),
      _zone(std::move(zone)),
      _maxPackedCircleRadius(maxPackedCircleRadius),
      _iterationsLeft(maxIterations) {}

PackingRelaxation::~PackingRelaxation() { LeaveGrid(); }

// The circles outlive the grid and hold links to its cells, so they are removed before it is
// destroyed.
void PackingRelaxation::LeaveGrid() {
    if (!_grid) return;
    for (PackedCircle* c : _circles) _grid->Remove(c);
    _grid.reset();
}

bool PackingRelaxation::SetUp() {
    // Capping the cell at the half size keeps at least two cells across the zone: half size 100
    // with largest radius 80 gives 100, not 160.
    const float cellWidth = Engine::Mathf::Min(_zone->HalfSizeX(), 2.0f * _maxPackedCircleRadius);
    const float cellHeight = Engine::Mathf::Min(_zone->HalfSizeY(), 2.0f * _maxPackedCircleRadius);
    if (_circles.empty()) return false;
    // With no circles the largest radius stays at the lowest float; a zone
    // without area or a non-positive radius gives no usable cells either.
    if (!(cellWidth > 0.0f) || !(cellHeight > 0.0f) || !std::isfinite(cellWidth) || !std::isfinite(cellHeight)) {
        kLog.Warning(Engine::Format("Nothing packed: cells of {0} x {1} from the zone's half sizes and the "
                                    "largest radius {2}",
                                    cellWidth, cellHeight, _maxPackedCircleRadius));
        return false;
    }
    const int n = static_cast<int>(_circles.size());
    const int capacity = Engine::Mathf::Max(1, Engine::Mathf::TruncToInt(Engine::Mathf::Sqrt(static_cast<float>(n))));
    _grid.emplace(_zone->Left(), _zone->Bottom(), 2.0f * _zone->HalfSizeX(), 2.0f * _zone->HalfSizeY(), cellWidth,
                  cellHeight, capacity);

    float radiiSum = 0.0f;
    float areaSum = 0.0f;
    for (PackedCircle* c : _circles) {
        _grid->Add(c, c->position.x, c->position.y);
        radiiSum += c->radius;
        areaSum += kPi * c->radius * c->radius;
    }
    // Areas add up even where circles overlap. In a square of half size 100 the limit is 30000:
    // two circles of radius 50 sum to about 15708, so they are loose and end at a push of 10.
    const bool loose = areaSum < kLooseAreaShare * _zone->ZoneSquare();
    const Parameters& p = loose ? kLoose : kTight;
    _maxPushForceIterations = p.maxPushForceIterations;
    _pushFactorMin = p.pushFactorMin;
    _pushFactorMax = p.pushFactorMax;
    _completeForceApproximated = loose ? (_zone->HalfSizeX() + _zone->HalfSizeY()) * kLooseCompleteShare
                                       : radiiSum * kTightCompleteShare;
    // Keeps IsComplete false before the first iteration, unless the budget is zero or less.
    _accumulatedPushForce = FLT_MAX;
    _iterationsDone = 0;
    // A circle meets at most every other circle: no query grows the list.
    _candidates.reserve(_circles.size());
    return true;
}

bool PackingRelaxation::IsComplete() const {
    return _accumulatedPushForce <= _completeForceApproximated || _iterationsLeft <= 0;
}

bool PackingRelaxation::PushPair(PackedCircle& a, PackedCircle& b, float pushFactor, float& overlap) {
    const Engine::Vector2 d = a.position - b.position;
    const float rs = a.radius + b.radius;
    if (!(d.SqrMagnitude() < rs * rs)) return false;
    const float dist = d.Magnitude();
    // Avoids dividing by a distance near zero. Coincident circles get no push, yet their overlap
    // is still counted, so such a pair can use up the budget.
    const Engine::Vector2 u = dist > kMinDirectionLength ? d / dist : d;
    overlap = (rs - dist) * pushFactor;
    const Engine::Vector2 push = u * overlap;
    const float k = a.radius / (a.radius + b.radius);
    const float energyA = a.energy;
    const float energyB = b.energy;
    // Each circle moves by its share of the summed radii plus the other's stored energy. Radii 10
    // and 30 at distance 10, with zero energies and factor 1, overlap by 30: a moves 7.5 and b
    // 22.5, leaving them touching at 40.
    a.position += push * (k + energyB);
    b.position -= push * ((1.0f - k) + energyA);
    a.energy = k;
    b.energy = 1.0f - k;
    return true;
}

bool PackingRelaxation::PushIntoZone(const IPackZone& zone, PackedCircle& circle, float& overlap) {
    Engine::Vector2 push;
    if (!zone.CheckOverlap(circle, push, overlap)) return false;
    circle.position += push;
    return true;
}

void PackingRelaxation::Iterate() {
    _accumulatedPushForce = 0.0f;
    const float f = PushFactor();
    for (PackedCircle* a : _circles) {
        _grid->Retrieve<PackedCircle>(a->position.x - a->radius, a->position.y - a->radius,
                                      a->position.x + a->radius, a->position.y + a->radius, _candidates);
        for (PackedCircle* b : _candidates) {
            if (b == a) continue;
            float overlap = 0.0f;
            if (!PushPair(*a, *b, f, overlap)) continue;
            // Refiled at once because later circles in this pass query the grid.
            _grid->AddOrUpdate(b, b->position.x, b->position.y);
            _accumulatedPushForce += overlap;
        }
        _grid->AddOrUpdate(a, a->position.x, a->position.y);
    }
    // Comes second because the pair pass ignores the zone; overlaps this creates are left to the
    // next iteration.
    for (PackedCircle* c : _circles) {
        float overlap = 0.0f;
        if (!PushIntoZone(*_zone, *c, overlap)) continue;
        _grid->AddOrUpdate(c, c->position.x, c->position.y);
        _accumulatedPushForce += overlap;
    }
}

void PackingRelaxation::Advance() {
    --_iterationsLeft;
    ++_iterationsDone;
}

Engine::Routine CirclesPacker::Pack(std::vector<PackedCircle*> circlesToPack,
                                    std::shared_ptr<const IPackZone> packingZone, float maxPackedCircleRadius,
                                    int maxIterations) {
    // Lives in the routine's frame: dropping the routine takes the circles out of its grid.
    PackingRelaxation packing(std::move(circlesToPack), std::move(packingZone), maxPackedCircleRadius, maxIterations);
    if (!packing.SetUp()) co_return;
    while (!packing.IsComplete()) {
        packing.Iterate();
        // The iteration is counted on resumption, so the step that finds the packing complete
        // moves nothing.
        co_yield Engine::Next{};
        packing.Advance();
    }
}

}  // namespace Packing
