#pragma once
// A behaviour task of a rule-based AI: it belongs to a brain of any type,
// counts how long it has run and is stepped with the frame time.
//
//   class Wander : public Task<BotBrain> { bool Run(float dt) override { ...; return done; } };
//   wander.Update(0.5f);   // ElapsedTime += 0.5, then Run(0.5)
//
// What Run's answer means (done or still running) is the task's and its
// owner's; the base never resets ElapsedTime.
#include <functional>

namespace Framework::AI::RuleAI {

class ITask {
public:
    virtual ~ITask() = default;
    virtual float ElapsedTime() const = 0;
    virtual void SetElapsedTime(float seconds) = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual bool Update(float dt) = 0;
};

// The shape of a task step for code that prefers a function to a subclass.
using TaskDelegate = std::function<bool(float dt)>;

template <typename T>
class Task : public ITask {
public:
    T* Brain() const noexcept { return _brain; }
    void SetBrain(T* brain) noexcept { _brain = brain; }

    float ElapsedTime() const final { return _elapsedTime; }
    void SetElapsedTime(float seconds) final { _elapsedTime = seconds; }

    void OnEnter() override {}
    void OnExit() override {}

    bool Update(float dt) final {
        _elapsedTime += dt;
        return Run(dt);
    }

protected:
    virtual bool Run(float dt) = 0;

private:
    T* _brain = nullptr;
    float _elapsedTime = 0.0f;
};

}  // namespace Framework::AI::RuleAI
