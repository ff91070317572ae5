/*
 * Fills a snake with pooled body points, head first, in one of three ways: a straight line, a
 * random curve inside an area, or a saved record. The curve is a random walk that is then
 * resampled at even spacing through a spline; if the walk stays too short, the straight line takes
 * over. Each way clears the snake's box and then appends, without removing points already there,
 * so the snake should arrive without a body. The path and sample buffers are shared statics, so
 * two curves must not be laid at the same time.
 */
#include "arena/snake/SnakeGenerator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "arena/data_structures/CubicSpline.h"
#include "arena/snake/ISnake.h"
#include "arena/snake/SnakeConfig.h"
#include "arena/snake/SnakePoint.h"
#include "arena/snake/SnakeStateData.h"
#include "arena/snake/SnakeViewConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "framework/math/GeomUtils.h"

namespace Arena {

namespace {

using DataStructures::CubicSpline;
using Engine::Vector2;
using Framework::Math::GeomUtils;

constexpr float kHalfPi = 1.5707964f;
// The random path gives up after this many points per wanted point and lays a line.
constexpr int kPathCapPerPoint = 4;

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Takes a point from the shared pool and resets both state flags, since the pool hands out reused
// points. The snake owns the point once it is appended.
SnakePoint* NewPoint(Vector2 pos, Vector2 prev, float angle) {
    SnakePoint* p = Pools::snakePart().Get();
    p->spawning = false;
    p->dying = false;
    p->SetPosition(pos);
    p->SetPrevPos(prev);
    p->SetAngle(angle);
    return p;
}

// The box only grows here, by the point's position widened by half the body size, so callers clear
// it before the first point.
void Append(ISnake& snake, SnakePoint* p, float halfSize) {
    snake.AddTailPoint(p);
    snake.BodyAabb().Add(p->posX, p->posY, halfSize);
}

// Marked after appending: an appended point takes the tail's state.
void MarkSpawning(SnakePoint& p) {
    p.spawning = true;
    // Appending may already have filed the point in the grid, and a spawning point has to stay out
    // of it until it unfolds.
    if (DataStructures::SpatialGridCell* cell = p.SpatialCell()) cell->Remove(&p);
}

// The path keeps its running length and last direction as points are added.
struct PathBuilder {
    // Borrowed, not owned: the vector must outlive the builder and be empty at the start, or
    // length would miss the stretches already in it.
    std::vector<Vector2>& points;
    float length = 0.0f;
    Vector2 direction{0.0f, 0.0f};

    // Points on top of the last one add nothing and would repeat a spline knot.
    void Add(Vector2 p) {
        if (!points.empty()) {
            const Vector2 last = points.back();
            const Vector2 d{p.x - last.x, p.y - last.y};
            const float len = Length(d);
            // Written as a negated comparison so that a NaN length is dropped as well as one that
            // is too short.
            if (!(len > 1e-4f) || !std::isfinite(len)) return;
            direction = {d.x / len, d.y / len};
            length += len;
        }
        points.push_back(p);
    }
};

}  // namespace

// One buffer for all callers, kept for the whole run so its capacity is reused. Its contents last
// only until the next user clears it.
std::vector<Vector2>& SnakeGenerator::VectorsBuffer() {
    static auto* buffer = [] {
        auto* b = new std::vector<Vector2>();
        b->reserve(1024);
        return b;
    }();
    return *buffer;
}

// Separate from the first buffer because the samples are written here while the path in the other
// one is still being read.
std::vector<Vector2>& SnakeGenerator::VectorsBuffer2() {
    static auto* buffer = [] {
        auto* b = new std::vector<Vector2>();
        b->reserve(64);
        return b;
    }();
    return *buffer;
}

void SnakeGenerator::CorrectPointsCount(int minSnakeLength, int maxSnakeLength, int& numPoints, int& numNormalPoints) {
    numPoints = std::clamp(numPoints, minSnakeLength, maxSnakeLength);
    // There is no upper cap: a count above numPoints simply makes every point a normal one.
    if (numNormalPoints < 0) numNormalPoints = 0;
}

// Lays the body backwards from startPoint, against the angle. With numPoints 6 and numNormalPoints
// 3, the head and the loop's first point share the start, the next two lie one and two spacings
// behind, and the last three are stacked on the second of those, marked as spawning.
void SnakeGenerator::MakeStraightLine(DataStructures::SpatialGrid* /*snakeSpatialGrid*/, SnakeConfig& snakeConfig,
                                      SnakeViewConfig& snakeViewConfig, ISnake& snake, Vector2 startPoint,
                                      float angle, int numPoints, int numNormalPoints) {
    const int L = snakeConfig.maxSnakeLength;
    CorrectPointsCount(snakeConfig.minSnakeLength, L, numPoints, numNormalPoints);
    const float lengthFactor = static_cast<float>(numPoints) / static_cast<float>(L);
    const float half = snakeViewConfig.renderParticlesSize.Evaluate(lengthFactor) * 0.5f;
    snake.BodyAabb().Clear();

    SnakePoint* head = NewPoint(startPoint, startPoint, angle);
    head->SetHeadAngle(angle);
    Append(snake, head, half);

    // The spacing curve is read at half the length share: 50 points of 100 give 0.25.
    const float b = snakeConfig.travelIntervalForSwap.Evaluate(lengthFactor * 0.5f);
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    SnakePoint* before = head;
    for (int i = 0; i < numPoints; ++i) {
        const bool normal = i > 0 && i < numNormalPoints;
        const Vector2 at = normal ? Vector2{before->posX - dir.x * b, before->posY - dir.y * b} : before->Position();
        SnakePoint* p = NewPoint(at, {at.x - dir.x * b, at.y - dir.y * b}, angle);
        Append(snake, p, half);
        if (i > 0 && !normal) MarkSpawning(*p);
        // A point's previous position is the place of the point behind it, so the value set on
        // creation, one spacing further back, survives only on the tail.
        before->SetPrevPos(at);
        before = p;
    }
}

// Draws random points in the area and joins them until the path is long enough for n spacings,
// then lays the snake along it with the first point as the head.
void SnakeGenerator::MakeCurvedInside(DataStructures::SpatialGrid* snakeSpatialGrid, SnakeConfig& snakeConfig,
                                      SnakeViewConfig& snakeViewConfig, ISnake& snake,
                                      const IPlaceInside& placeInside, int needPointsCount) {
    const int L = snakeConfig.maxSnakeLength;
    const int n = std::clamp(needPointsCount, snakeConfig.minSnakeLength, L);
    const float t = static_cast<float>(n) / static_cast<float>(L) * 0.5f;
    const float step = snakeConfig.travelIntervalForSwap.Evaluate(t);
    const float inset = snakeViewConfig.renderParticlesSize.Evaluate(t) * 0.5f;
    const float wanted = step * static_cast<float>(n);

    std::vector<Vector2>& path = VectorsBuffer();
    path.clear();
    PathBuilder builder{path};
    builder.Add(placeInside.GetRandomPointInside(inset));
    // A circle no wider than its inset gives the same point every time: the
    // path would never grow. Give up after a bounded number of draws.
    const int maxDraws = kPathCapPerPoint * n;
    // Skipped draws count too, which is what guarantees that the loop ends. For 50 points it stops
    // after 200 draws.
    int draws = 0;
    while (builder.length < wanted && draws < maxDraws) {
        ++draws;
        const Vector2 current = path.back();
        const Vector2 q = placeInside.GetRandomPointInside(inset);
        const Vector2 toQ{q.x - current.x, q.y - current.y};
        const float distance = Length(toQ);
        if (!(distance > 1e-4f)) continue;
        const Vector2 newDir{toQ.x / distance, toQ.y / distance};
        if (path.size() > 1) {
            const Vector2 prev = builder.direction;
            const float signedAngle =
                std::atan2(prev.x * newDir.y - prev.y * newDir.x, prev.x * newDir.x + prev.y * newDir.y);
            // The angle is positive for a counter-clockwise turn. Going along (1, 0) with a new
            // direction of (-0.8, 0.6) gives about 143 degrees, more than a quarter turn, and a
            // side of (-0.6, -0.8).
            if (std::fabs(signedAngle) > kHalfPi) {
                // A sharp turn first steps aside by the body's width.
                Vector2 side{newDir.y, -newDir.x};
                if (signedAngle > 0.0f) side = {-side.x, -side.y};
                builder.Add({current.x + side.x * 2.0f * inset, current.y + side.y * 2.0f * inset});
            }
        }
        // Read again because the side step may have moved the end of the path.
        const Vector2 from = path.back();
        const Vector2 toQ2{q.x - from.x, q.y - from.y};
        const float d2 = Length(toQ2);
        if (d2 >= PathStride) {
            // Long stretches get a point at every stride: 2.5 strides give points at 1 and 2, then
            // q itself. On an exact multiple the last one coincides with q, and the builder drops
            // the repeat.
            const int k = Engine::Mathf::FloorToInt(d2 / PathStride);
            for (int j = 1; j <= k; ++j) {
                const float f = PathStride * static_cast<float>(j) / d2;
                builder.Add({from.x + toQ2.x * f, from.y + toQ2.y * f});
            }
        }
        builder.Add(q);
    }
    if (builder.length < wanted) {
        const Vector2 start = path.front();
        // The line lays its body against the angle, so the path's last direction is reversed to
        // let the body run out the way the path went.
        const float angle = path.size() > 1 ? GeomUtils::AngleRad(-builder.direction.x, -builder.direction.y) : 0.0f;
        MakeStraightLine(snakeSpatialGrid, snakeConfig, snakeViewConfig, snake, start, angle, n, n);
        return;
    }
    LayAlongPath(snakeConfig, snakeViewConfig, snake, path, n);
}

// Returns false, with the snake untouched, when the path yields fewer than two samples.
bool SnakeGenerator::LayAlongPath(SnakeConfig& snakeConfig, SnakeViewConfig& snakeViewConfig, ISnake& snake,
                                  const std::vector<Vector2>& path, int n) {
    const int L = snakeConfig.maxSnakeLength;
    const float step = snakeConfig.travelIntervalForSwap.Evaluate(static_cast<float>(n) / static_cast<float>(L) * 0.5f);
    const int count = static_cast<int>(path.size());
    std::vector<Vector2>& samples = VectorsBuffer2();
    samples.clear();
    if (count >= 2 && step > 0.0f) {
        std::vector<float> xs = CubicSpline::FloatArrayCache::Acquire(count);
        std::vector<float> ys = CubicSpline::FloatArrayCache::Acquire(count);
        std::vector<float> dists = CubicSpline::FloatArrayCache::Acquire(count);
        float total = 0.0f;
        for (int i = 0; i < count; ++i) {
            const auto u = static_cast<std::size_t>(i);
            // Running distance along the path is the spline's parameter: (0,0), (3,4), (3,10) give
            // 0, 5, 11. It must keep rising, which is why repeated points are kept out of the
            // path.
            if (i > 0) total += Length({path[u].x - path[u - 1].x, path[u].y - path[u - 1].y});
            xs[u] = path[u].x;
            ys[u] = path[u].y;
            dists[u] = total;
        }
        static auto* outX = new std::vector<float>();
        static auto* outY = new std::vector<float>();
        int nOut = 0;
        CubicSpline::FitParametricDt(count, xs.data(), ys.data(), dists.data(), total, step, nOut, *outX, *outY,
                                     Engine::Mathf::NaN, Engine::Mathf::NaN, Engine::Mathf::NaN, Engine::Mathf::NaN);
        for (int i = 0; i < nOut; ++i) samples.push_back({(*outX)[static_cast<std::size_t>(i)], (*outY)[static_cast<std::size_t>(i)]});
        CubicSpline::FloatArrayCache::Release(std::move(dists));
        CubicSpline::FloatArrayCache::Release(std::move(ys));
        CubicSpline::FloatArrayCache::Release(std::move(xs));
    }
    // The spline may return more samples than wanted; the surplus at the tail end is left out.
    const int laid = std::min({static_cast<int>(samples.size()), L, n});
    if (samples.size() < 2) return false;
    const float half = snakeViewConfig.renderParticlesSize.Evaluate(static_cast<float>(laid) / static_cast<float>(L) * 0.5f) * 0.5f;
    snake.BodyAabb().Clear();

    const Vector2 s0 = samples[0];
    const Vector2 s1 = samples[1];
    SnakePoint* head = NewPoint(s0, s0, 0.0f);
    // From the second sample toward the first, so the head looks away from its body.
    head->SetHeadAngle(GeomUtils::AngleRad(s0.x - s1.x, s0.y - s1.y));
    Append(snake, head, half);
    SnakePoint* before = head;
    for (int i = 0; i < laid; ++i) {
        const Vector2 at = samples[static_cast<std::size_t>(i)];
        SnakePoint* p = NewPoint(at, at, GeomUtils::AngleRad(before->posX - at.x, before->posY - at.y));
        Append(snake, p, half);
        before->SetPrevPos(at);
        before = p;
    }
    const SnakePoint& beforeTail = *snake.Body()[static_cast<std::size_t>(snake.NumBodyPoints() - 2)];
    // Nothing follows the tail, so its previous position continues the last gap: with (10, 0)
    // before a tail at (0, 0) it becomes (-10, 0).
    before->SetPrevPos({before->posX + (before->posX - beforeTail.posX), before->posY + (before->posY - beforeTail.posY)});
    return true;
}

// The whole record is checked before a point leaves the pool or the snake changes, so a rejected
// record leaves nothing to undo.
bool SnakeGenerator::MakeFromStateSnapshot(DataStructures::SpatialGrid* snakeSpatialGrid, SnakeConfig& snakeConfig,
                                           SnakeViewConfig& snakeViewConfig, ISnake& snake,
                                           const SnakeStateData& data) {
    if (snakeSpatialGrid == nullptr) throw std::invalid_argument("Value cannot be null: snakeSpatialGrid");
    // An empty list must stop here: the index of the last part, size minus one, would wrap around
    // below.
    if (data.bodyParts.empty()) {
        Engine::Log::Error("[SnakeGenerator] A snake record without body parts is skipped");
        return false;
    }
    for (const SnakeBodyPartStateData& part : data.bodyParts) {
        if (!Finite(part.position) || !Finite(part.prevPosition) || !std::isfinite(part.rotation)) {
            Engine::Log::Error("[SnakeGenerator] A snake record with a non-finite body part is skipped");
            return false;
        }
    }
    if (!std::isfinite(data.headTraveledDistanceAfterLastSwap) || !std::isfinite(data.weight)) {
        Engine::Log::Error("[SnakeGenerator] A snake record with a non-finite distance or weight is skipped");
        return false;
    }
    const int L = snakeConfig.maxSnakeLength;
    const float half =
        snakeViewConfig.renderParticlesSize.Evaluate(static_cast<float>(data.numBodyParts) / static_cast<float>(L)) * 0.5f;
    const int count = std::clamp(static_cast<int>(data.bodyParts.size()), snakeConfig.minSnakeLength, L);
    snake.BodyAabb().Clear();
    for (int i = 0; i < count; ++i) {
        // A record shorter than the minimum length repeats its last part: three parts with a
        // minimum of five give parts 0, 1, 2, 2, 2.
        const std::size_t at = std::min(static_cast<std::size_t>(i), data.bodyParts.size() - 1);
        SnakePoint* p = Pools::snakePart().Get();
        p->spawning = false;
        p->dying = false;
        // Applied after the flags are cleared, so whatever the record sets on the point stays.
        data.bodyParts[at].ApplyToPoint(*p);
        if (i == 0) p->SetHeadAngle(data.bodyParts[at].rotation);
        Append(snake, p, half);
    }
    // Distance the first tick must make up; beyond a spacing it would shift many times at once.
    const float lengthFactor = static_cast<float>(count - snakeConfig.minSnakeLength) /
                               static_cast<float>(L - snakeConfig.minSnakeLength);
    const float s0 = snakeViewConfig.SizeAtStart();
    // How far the body has grown from its start size to its end size, at most 1: sizes 20 and 60
    // with a current 30 give 0.25.
    const float sizeFactor = Engine::Mathf::Min(
        1.0f, (snakeViewConfig.renderParticlesSize.Evaluate(lengthFactor) - s0) / (snakeViewConfig.SizeAtEnd() - s0));
    const float spacing = snakeConfig.travelIntervalForSwap.Evaluate(sizeFactor);
    float distance = data.headTraveledDistanceAfterLastSwap;
    if (distance < 0.0f) distance = 0.0f;
    // The largest float below the spacing, so the first tick does not begin with a whole shift
    // already due: a saved 37 with spacing 10 becomes just under 10.
    if (spacing > 0.0f && distance >= spacing) distance = std::nextafter(spacing, 0.0f);
    snake.SetHeadTraveledForNextSwap(distance);
    return true;
}

}  // namespace Arena
