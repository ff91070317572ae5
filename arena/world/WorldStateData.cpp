/*
 * Holds a snapshot of a game world and moves it between three forms: the live world, the records
 * kept here and JSON text in a file. Grabbing copies the foods and living snakes into records, and
 * restoring hands those records back to the food controller and the world. Saving writes the
 * records as JSON into the cache folder, and loading reads them back under limits on counts,
 * lengths and positions. The _empty flag tells whether there is anything to restore; a grab or a
 * successful read clears it, and a failed load sets it.
 */
#include "arena/world/WorldStateData.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "arena/snake/ISnake.h"
#include "arena/world/GameModeBase.h"
#include "arena/world/IGameWorld.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Folders.h"
#include "engine/io/Json.h"
#include "gameplay/food/FoodModel.h"
#include "gameplay/food/IEatTargetsController.h"

namespace Arena {

namespace {

constexpr Engine::LogTag kLog{"[WorldStateData] "};
using Json = nlohmann::ordered_json;

Json Vec(Engine::Vector2 v) { return Json{{"x", v.x}, {"y", v.y}}; }
Json RectJson(const Engine::Rect& r) { return Json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}; }

Json FoodJson(const Gameplay::FoodStateData& f) {
    // The food type is stored as its number, so reordering the values of FoodType would change the
    // meaning of files already saved.
    return Json{{"pos", Vec(f.pos)},   {"rotation", f.rotation},
                {"value", f.value},    {"size", f.size},
                {"foodType", static_cast<int>(f.foodType)}, {"textureIndex", f.textureIndex}};
}

// JSON has no infinity, but a number such as 1e39 is valid there and too big for a float, so
// values are tested after they have been read.
bool Finite(float v) { return std::isfinite(v); }

// Reading helpers: a wrong kind throws and the whole read fails.
float ReadFloat(const Json& j, const char* key) {
    // A missing key throws here as well. FromJson catches it together with the errors thrown
    // below.
    const Json& v = j.at(key);
    if (!v.is_number()) throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    return v.get<float>();
}
int ReadInt(const Json& j, const char* key) {
    const Json& v = j.at(key);
    if (!v.is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" is not a whole number");
    // Read into a wide type first, so the range can be tested before narrowing. 4294967296 is
    // refused here instead of turning into 0. A value written as 3.0 has already failed the
    // whole-number test.
    const auto n = v.get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) throw std::runtime_error(std::string("\"") + key + "\" is out of range");
    return static_cast<int>(n);
}
Engine::Vector2 ReadVec(const Json& j, const char* key) {
    const Json& v = j.at(key);
    return {ReadFloat(v, "x"), ReadFloat(v, "y")};
}
Engine::Rect ReadRect(const Json& j, const char* key) {
    const Json& v = j.at(key);
    return {ReadFloat(v, "x"), ReadFloat(v, "y"), ReadFloat(v, "width"), ReadFloat(v, "height")};
}
const Json& ReadArray(const Json& j, const char* key) {
    const Json& v = j.at(key);
    if (!v.is_array()) throw std::runtime_error(std::string("\"") + key + "\" is not a list");
    return v;
}
Gameplay::FoodStateData ReadFood(const Json& j) {
    Gameplay::FoodStateData f;
    f.pos = ReadVec(j, "pos");
    f.rotation = ReadFloat(j, "rotation");
    f.value = ReadFloat(j, "value");
    f.size = ReadFloat(j, "size");
    f.foodType = static_cast<Gameplay::FoodType>(ReadInt(j, "foodType"));
    f.textureIndex = ReadInt(j, "textureIndex");
    return f;
}
void ReadFoods(const Json& list, std::vector<Gameplay::FoodStateData>& out, std::size_t cap) {
    // Records past the cap are dropped without a message, and the cap also bounds the memory
    // reserved.
    const std::size_t n = std::min(list.size(), cap);
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(ReadFood(list[i]));
}

bool PlainFileName(const std::string& name) {
    // The name is appended to the cache folder's path, so a separator or ".." would lead to
    // another place. "state.json" passes, "a/b" does not. A zero character would cut the path
    // short.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

// Leaves fieldRadius as it was. A cell list that exists stays in place but empty, which differs
// from having none.
void WorldStateData::Clear() {
    _empty = true;
    foods.clear();
    snakes.clear();
    if (foodCellsData.has_value()) foodCellsData->clear();
}

void WorldStateData::GrabStateFromWorld(IGameWorld& world, bool savePlayer, const Gameplay::EatTargetsCells* foodCells) {
    _empty = false;
    fieldRadius = world.GameMode() != nullptr ? world.GameMode()->FieldRadius() : 0.0f;
    foods.clear();
    foods.reserve(64);
    // Foods are split first: those without a domain go into foods, and the others are collected
    // here for the cells to pick up below. This has to be filled before the cells are. With no
    // cells given, foods that belong to a domain are not recorded.
    Gameplay::FoodsByDomain byDomain;
    if (Gameplay::IEatTargetsController* controller = world.EatTargetsController()) {
        std::vector<Gameplay::EatTargetBase*> withoutDomain;
        Gameplay::GatherFoodsByDomain(controller->Foods(), byDomain, withoutDomain);
        for (Gameplay::EatTargetBase* food : withoutDomain) {
            // The record is added only after the cast succeeds, so a target of another kind leaves
            // no blank entry.
            if (auto* model = dynamic_cast<Gameplay::FoodModel*>(food)) foods.emplace_back().FillFrom(*model);
        }
    }
    if (foodCells != nullptr) {
        foodCellsData.emplace();
        foodCellsData->reserve(foodCells->size());
        for (const auto& cell : *foodCells) foodCellsData->emplace_back().FillFrom(*cell, byDomain);
    } else {
        foodCellsData.reset();
    }
    GrabSnakesStates(world, savePlayer);
}

void WorldStateData::GrabSnakesStates(IGameWorld& world, bool savePlayer) {
    snakes.clear();
    snakes.reserve(world.Snakes().size());
    for (ISnake* snake : world.Snakes()) {
        if (snake->IsDead()) continue;
        // The player is recognised by the world's pointer or by the snake's own flag; either is
        // enough to leave it out.
        if (snake == world.PlayerSnake() && !savePlayer) continue;
        if (snake->IsPlayer() && !savePlayer) continue;
        snakes.emplace_back().FillFrom(*snake);
    }
}

void WorldStateData::SpawnFoods(Gameplay::IEatTargetsController& controller) {
    Gameplay::RestoreFoods(foods, controller, false);
}

bool WorldStateData::SpawnSnakes(IGameWorld& world) {
    bool player = false;
    for (SnakeStateData& record : snakes) {
        // Judged by the record alone, whether or not the world manages to create the snake.
        if (record.isPlayer) player = true;
        world.CreateSnakeFromStateSnapshot(record);
    }
    return player;
}

void WorldStateData::RestoreStateToWorld(IGameWorld& world, float playerWeight, bool spawnPlayerFromSingularity,
                                         Engine::Vector2 playerPosition, float playerShieldDuration,
                                         std::unique_ptr<Gameplay::EatTargetsCells>& foodCells) {
    Gameplay::IEatTargetsController* controller = world.EatTargetsController();
    if (controller != nullptr) {
        if (foodCellsData.has_value()) {
            GameModeBase* mode = world.GameMode();
            // Taken from the current mode's settings, not from the snapshot, and 0 when the world
            // has no mode.
            const int perCell = mode != nullptr ? mode->FoodDistributionDomains().numFoodsPerCell : 0;
            // Replaces the caller's cells. Without a controller or a stored cell list they are
            // left untouched.
            foodCells = Gameplay::RestoreFoodCells(*foodCellsData, *controller, perCell, false);
        }
        SpawnFoods(*controller);
    }
    const bool hadPlayer = SpawnSnakes(world);
    if (!hadPlayer) {
        // The usual path after a normal end of game, as that snapshot is saved without the player.
        // The weight, position and shield passed in matter only here.
        world.CreatePlayerSnake(playerWeight, spawnPlayerFromSingularity, playerPosition, playerShieldDuration, nullptr);
    }
}

// --- JSON ---

std::string WorldStateData::ToJson() const {
    // The ordered type writes keys in the order they are added. The key names must match those in
    // FromJson. A float that is not finite comes out as null, which ReadFloat refuses.
    Json root = Json::object();
    root["fieldRadius"] = fieldRadius;
    Json foodList = Json::array();
    for (const auto& f : foods) foodList.push_back(FoodJson(f));
    root["foods"] = std::move(foodList);
    if (foodCellsData.has_value()) {
        Json cells = Json::array();
        for (const auto& c : *foodCellsData) {
            Json domains = Json::array();
            for (const auto& d : c.domains) {
                Json df = Json::array();
                for (const auto& f : d.foods) df.push_back(FoodJson(f));
                domains.push_back(Json{{"rect", RectJson(d.rect)}, {"numFoods", d.numFoods}, {"foods", std::move(df)}});
            }
            cells.push_back(
                Json{{"rect", RectJson(c.rect)}, {"row", c.row}, {"col", c.col}, {"domains", std::move(domains)}});
        }
        root["foodCellsData"] = std::move(cells);
    } else {
        // Null stands for "no cells" and reads back as none, while an empty list reads back as a
        // list with no entries.
        root["foodCellsData"] = nullptr;
    }
    Json snakeList = Json::array();
    for (const auto& s : snakes) {
        Json parts = Json::array();
        for (const auto& p : s.bodyParts) {
            parts.push_back(Json{{"position", Vec(p.position)}, {"prevPosition", Vec(p.prevPosition)},
                                 {"rotation", p.rotation}});
        }
        snakeList.push_back(Json{{"headTraveledDistanceAfterLastSwap", s.headTraveledDistanceAfterLastSwap},
                                 {"numBodyParts", s.numBodyParts},
                                 {"bodyParts", std::move(parts)},
                                 {"weight", s.weight},
                                 {"isPlayer", s.isPlayer}});
    }
    root["snakes"] = std::move(snakeList);
    return root.dump(2);
}

bool WorldStateData::FromJson(const std::string& text, std::string& error, int maxSnakeLength, float fieldLimit) {
    // Everything is read into a separate object, so a failure half way leaves the current snapshot
    // untouched. A missing or null section keeps its default; a value of the wrong kind fails the
    // whole read.
    WorldStateData read;
    try {
        const Json root = Json::parse(text);
        if (!root.is_object()) throw std::runtime_error("the top level is not an object");
        if (root.contains("fieldRadius")) read.fieldRadius = ReadFloat(root, "fieldRadius");
        if (root.contains("foods") && !root.at("foods").is_null()) ReadFoods(ReadArray(root, "foods"), read.foods, MaxFoodRecords);
        if (root.contains("foodCellsData") && !root.at("foodCellsData").is_null()) {
            const Json& cells = ReadArray(root, "foodCellsData");
            read.foodCellsData.emplace();
            const std::size_t n = std::min(cells.size(), MaxCellRecords);
            read.foodCellsData->reserve(n);
            for (std::size_t i = 0; i < n; ++i) {
                const Json& c = cells[i];
                Gameplay::FoodCellStateData cell;
                cell.rect = ReadRect(c, "rect");
                cell.row = ReadInt(c, "row");
                cell.col = ReadInt(c, "col");
                const Json& domains = ReadArray(c, "domains");
                const std::size_t nd = std::min<std::size_t>(domains.size(), 64);
                for (std::size_t k = 0; k < nd; ++k) {
                    Gameplay::FoodDomainStateData d;
                    d.rect = ReadRect(domains[k], "rect");
                    d.numFoods = ReadInt(domains[k], "numFoods");
                    ReadFoods(ReadArray(domains[k], "foods"), d.foods, 256);
                    cell.domains.push_back(std::move(d));
                }
                read.foodCellsData->push_back(std::move(cell));
            }
        }
        if (root.contains("snakes") && !root.at("snakes").is_null()) {
            const Json& list = ReadArray(root, "snakes");
            const std::size_t n = std::min(list.size(), MaxSnakeRecords);
            // One more than the longest snake: 351 for a maximum of 350. A negative maximum counts
            // as 0 and allows a single part.
            const std::size_t maxParts = static_cast<std::size_t>(std::max(0, maxSnakeLength)) + 1;
            for (std::size_t i = 0; i < n; ++i) {
                const Json& s = list[i];
                SnakeStateData snake;
                snake.headTraveledDistanceAfterLastSwap = ReadFloat(s, "headTraveledDistanceAfterLastSwap");
                snake.numBodyParts = ReadInt(s, "numBodyParts");
                snake.weight = ReadFloat(s, "weight");
                const Json& flag = s.at("isPlayer");
                if (!flag.is_boolean()) throw std::runtime_error("\"isPlayer\" is not true or false");
                snake.isPlayer = flag.get<bool>();
                const Json& parts = ReadArray(s, "bodyParts");
                const char* why = nullptr;
                // A well-formed record with unusable contents costs only that snake, not the whole
                // file. why keeps the first reason found, and the warning prints it.
                if (parts.empty()) why = "has no body parts";
                else if (parts.size() > maxParts) why = "has too many body parts";
                bool ok = why == nullptr;
                if (ok) {
                    snake.bodyParts.reserve(parts.size());
                    for (const Json& p : parts) {
                        SnakeBodyPartStateData part;
                        part.position = ReadVec(p, "position");
                        part.prevPosition = ReadVec(p, "prevPosition");
                        part.rotation = ReadFloat(p, "rotation");
                        if (!Finite(part.position.x) || !Finite(part.position.y) || !Finite(part.prevPosition.x) ||
                            !Finite(part.prevPosition.y) || !Finite(part.rotation)) {
                            why = "has a number that is not finite";
                        } else if (std::fabs(part.position.x) > fieldLimit || std::fabs(part.position.y) > fieldLimit) {
                            // Only the current position is held to the limit; the previous one
                            // just has to be finite.
                            why = "lies outside the field";
                        }
                        if (why != nullptr) break;
                        snake.bodyParts.push_back(part);
                    }
                    if (why == nullptr && (!Finite(snake.weight) || !Finite(snake.headTraveledDistanceAfterLastSwap))) {
                        why = "has a number that is not finite";
                    }
                    ok = why == nullptr;
                }
                if (!ok) {
                    kLog.Warning(Engine::Format("Snake record {0} {1}; skipped", i, why));
                    continue;
                }
                // A count outside 0 to maxParts is replaced by the number of parts read: 9999 with
                // 40 parts becomes 40. A count within the range is kept even if it differs from
                // the parts.
                if (snake.numBodyParts < 0 || static_cast<std::size_t>(snake.numBodyParts) > maxParts) {
                    snake.numBodyParts = static_cast<int>(snake.bodyParts.size());
                }
                read.snakes.push_back(std::move(snake));
            }
        }
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    // Set after the last step that can throw, so only a complete read counts as a snapshot worth
    // restoring.
    read._empty = false;
    *this = std::move(read);
    return true;
}

bool WorldStateData::SaveToFile(const std::string& fileName) const {
    // LoadFromFile applies the same test to the name and the same folder, so a name accepted here
    // can also be loaded.
    if (!PlainFileName(fileName)) {
        kLog.Error(Engine::Format("Not a plain file name: '{0}'", fileName));
        return false;
    }
    const std::string path = Engine::Folders::TemporaryCachePath() + "/" + fileName;
    const auto written = Engine::WriteTextAtomic(path, ToJson());
    if (!written.Ok()) {
        kLog.Error(Engine::Format("Cannot save the state to {0}: {1}", path, written.Describe()));
        return false;
    }
    kLog.Info("State saved to: " + path);
    return true;
}

void WorldStateData::LoadFromFile(const std::string& fileName, int maxSnakeLength, float fieldLimit) {
    if (!PlainFileName(fileName)) {
        kLog.Error(Engine::Format("Not a plain file name: '{0}'", fileName));
        Clear();
        return;
    }
    const std::string path = Engine::Folders::TemporaryCachePath() + "/" + fileName;
    const auto text = Engine::ReadText(path);
    // A missing file is normal before the first save, so it is not logged, unlike a file that
    // cannot be parsed. In each failing case the old snapshot is dropped too, and the next start
    // generates a new session.
    if (!text.Ok()) {
        Clear();
        return;
    }
    std::string error;
    if (!FromJson(text.text, error, maxSnakeLength, fieldLimit)) {
        kLog.Error(Engine::Format("Cannot read the state file {0}: {1}", path, error));
        Clear();
    }
}

}  // namespace Arena
