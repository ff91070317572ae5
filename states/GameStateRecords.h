#pragma once
// The passive records of the state stack: what a designer fills in for each
// state (StateDefinition, kept in content/settings/GameStatesList.json), the
// options of a push and of a pop, the return data handed between states, the
// history record and the references to scenes, objects, templates and state
// classes. Options are filled in place: the manager writes the resolved
// defaults into the caller's object, so an options object passed to a second
// push carries the first push's values.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/io/Json.h"
#include "engine/assets/Resources.h"
#include "framework/utils/SerializableType.h"
#include "states/GameStateInfo.h"
#include "states/animations/IStateAnimation.h"
#include "states/animations/StateAnimationsData.h"

namespace Engine {
class SceneObject;
}

namespace Framework::States {

enum class StatePushMethod : std::int32_t { ReplaceAll = 0, AddOnTop = 1, ReplaceLast = 2 };
enum class StateContentType : std::int32_t { SceneObject = 0, Template = 1, ResourcesTemplate = 2 };
enum class TemplateParentType : std::int32_t { AnySceneRoot = 0, AnySceneParentPath = 1, Scene = 2, SceneAndObjectPath = 3 };
enum class CommandType : std::int32_t { Push = 0, Pop = 1 };

const char* ToString(StatePushMethod method);

class PushOptions {
public:
    std::optional<StatePushMethod> pushMethod;
    std::optional<bool> currentDetach;
    std::optional<bool> fastPush;
    std::optional<bool> fastPop;
    std::optional<bool> disableInputWhileEnterAnimation;
    // Run after the state's own enter animations; empty for none.
    Animations::StateAnimationList additionalEnterAnimations;
};

class PopOptions {
public:
    std::optional<bool> detach;
    std::optional<bool> fastPop;
    std::optional<bool> disableInputWhileExitAnimation;
    std::optional<bool> blockRaycastsWhileExitAnimation;
    // Not supported by the manager: it logs an error and ignores them.
    StateAnimationOldList additionalExitAnimations;
    // One more exit animation after the state's own (a wait-until animation).
    std::shared_ptr<Animations::IStateAnimation> waitUntilAnimation;
};

using PushOptionsPtr = std::shared_ptr<PushOptions>;
using PopOptionsPtr = std::shared_ptr<PopOptions>;

// The base of the records states hand each other on push and resume.
class ReturnData : public Engine::Typed {
    SA_TYPE(ReturnData, "Framework.States.ReturnData", Engine::Typed)

public:
    ~ReturnData() override = default;

    // On a push: the class that was current before it; on a resume: the popped class.
    const Engine::TypeInfo* ReturnFromStateType() const noexcept { return _returnFromStateType; }
    void SetReturnFromStateType(const Engine::TypeInfo* type) noexcept { _returnFromStateType = type; }

    // Subclasses count (is-a).
    template <typename T>
    T* Cast() {
        return dynamic_cast<T*>(this);
    }
    template <typename T>
    bool Cast(T*& data) {
        data = dynamic_cast<T*>(this);
        return data != nullptr;
    }
    template <typename T>
    bool Is() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }
    // The exact class only: a subclass of T is not T here.
    template <typename T>
    bool IsReturnFrom() const {
        return _returnFromStateType != nullptr && *_returnFromStateType == T::StaticType();
    }

protected:
    ReturnData() = default;

private:
    const Engine::TypeInfo* _returnFromStateType = nullptr;
};

class EmptyReturnData final : public ReturnData {
    SA_TYPE(EmptyReturnData, "Framework.States.EmptyReturnData", ReturnData)
};

using ReturnDataPtr = std::shared_ptr<ReturnData>;

// What a state was shown with; each state's input-data class implements it.
class IGameStateInputData {
    SA_INTERFACE(IGameStateInputData, "Framework.States.IGameStateInputData")

public:
    using OnInitialized = std::function<void(const GameStateInfo<GameStateBase>&)>;

    virtual ~IGameStateInputData() = default;
    virtual const Engine::TypeInfo* StateType() const = 0;
    // Pushes the state of this class and hands this data to the new instance.
    virtual bool Show(OnInitialized onInitialized, PushOptionsPtr pushOptions, ReturnDataPtr returnData) = 0;
    virtual bool Show(PushOptionsPtr pushOptions, ReturnDataPtr returnData) = 0;
};

using InputDataPtr = std::shared_ptr<IGameStateInputData>;

class StateHistoryRecord {
public:
    CommandType commandType = CommandType::Push;
    const Engine::TypeInfo* stateType = nullptr;
    InputDataPtr stateInputData;
    ReturnDataPtr returnData;
};

// --- references ---------------------------------------------------------------

class SceneReference {
public:
    std::string scenePath;
    std::string sceneGuid;  // editor data

    SA_JSON_FIELDS(SceneReference, scenePath, sceneGuid)
};

// An object inside a given scene, by its "/"-separated path from a root object.
class SceneObjectReference {
public:
    std::string objectPath;
    std::string scenePath;
    std::string sceneGuid;  // editor data
    bool canBeNull = false;  // editor data

    // Only while the active scene is the referenced one.
    Engine::SceneObject* SceneObject() const;
    // In the referenced scene while it is loaded, active or not.
    Engine::SceneObject* FindGo() const;
    bool IsEmpty() const noexcept { return objectPath.empty() || scenePath.empty(); }
    void Clear();
    // The object in the active scene (no object: an empty path).
    static SceneObjectReference From(const Engine::SceneObject* object);

    SA_JSON_FIELDS(SceneObjectReference, objectPath, scenePath, sceneGuid, canBeNull)
};

// An object by path in whichever scene is active.
class SceneObjectPathReference {
public:
    std::string objectPath;
    bool canBeNull = false;

    Engine::SceneObject* SceneObject() const;
    bool IsEmpty() const noexcept { return objectPath.empty(); }
    void Clear() { objectPath.clear(); }
    static SceneObjectPathReference From(const Engine::SceneObject* object);

    SA_JSON_FIELDS(SceneObjectPathReference, objectPath, canBeNull)
};

// A template named directly; stored as its registered template path.
class TemplateReference {
public:
    std::string templatePath;
    // Set in code, or resolved from templatePath on first use.
    mutable Engine::Ref<Engine::SceneObject> template_;

    Engine::SceneObject* Template() const;

    SA_JSON_RECORD(TemplateReference)
    template <class Self, class V>
    static void JsonFields(Self& self, V& v) {
        v("template", self.templatePath);
    }
};

// A template by resources path, loaded in the background by the manager.
class ResourcesTemplateReference {
public:
    std::string templatePath;
    // The loaded template; never cleared once set.
    Engine::Ref<Engine::SceneObject> runtimeTemplateReference;

    SA_JSON_FIELDS(ResourcesTemplateReference, templatePath)
};

// A class by registered name.
class ScriptReference {
public:
    Utils::SerializableType scriptType;

    const Engine::TypeInfo* SystemType() const { return scriptType.SystemType(); }
    // The class's short name, or "Empty" when it does not resolve.
    std::string TypeName() const;

    SA_JSON_FIELDS(ScriptReference, scriptType)
};

// Parameters the input-data class of a state was generated from; not read at run time.
class ScriptGeneratorData {
public:
    class ParamData {
    public:
        ParamData() = default;
        explicit ParamData(const Engine::TypeInfo* t) : type(t) {}
        std::string name;
        Utils::SerializableType type;
        bool hasDefaultValue = false;
        std::string _defaultValue;

        SA_JSON_FIELDS(ParamData, name, type, hasDefaultValue, _defaultValue)
    };
    std::vector<ParamData> parameters;

    SA_JSON_FIELDS(ScriptGeneratorData, parameters)
};

// Hints for the settings editor, with no run-time behaviour.
struct TypeAttribute {
    explicit TypeAttribute(const Engine::TypeInfo* mustHaveType) : type(mustHaveType) {}
    const Engine::TypeInfo* type;
};
struct AllowNullSceneAttribute {};
struct InAnimationAttribute {};
struct OutAnimationAttribute {};

// --- definitions ------------------------------------------------------------------

class StateDefinition {
public:
    ScriptReference stateScript;
    StatePushMethod pushMethod = StatePushMethod::ReplaceAll;
    bool detachOnExit = false;
    bool autoActivateDeactivate = true;
    bool allowPushMultipleSameInstancesInTheQueue = false;
    StateContentType contentType = StateContentType::SceneObject;
    // The older animation family: the manager only starts the parallel enter ones.
    StateAnimationOldList enterAnimations;
    StateAnimationOldList exitAnimations;
    Animations::StateAnimationsData animationsData;
    ScriptGeneratorData generatorData;
    bool disableInputWhileEnterAnimation = true;
    bool disableInputWhileExitAnimation = true;
    bool blockRaycastsWhileExitAnimation = false;
    SceneObjectReference sceneObjectRef;
    TemplateReference contentTemplateRef;
    ResourcesTemplateReference stateResourceTemplateRef;
    TemplateParentType templateParentType = TemplateParentType::AnySceneRoot;
    SceneObjectPathReference templateParentRef;
    SceneReference templateParentSceneRef;
    SceneObjectReference templateParentSceneObjectRef;

    const Engine::TypeInfo* StateType() const { return stateScript.SystemType(); }
    // The scene whose load and reference count the manager keeps for this
    // state; empty for none.
    std::string GetScenePathWhereStateShouldPlaced() const;
    // The parent of an instantiated template; null for the scene root.
    Engine::SceneObject* FindStateParent() const;

    // The old-family lists are not read from the states list (no registered
    // old animations are written there); they are filled in code.
    SA_JSON_FIELDS(StateDefinition, stateScript, pushMethod, detachOnExit, autoActivateDeactivate,
                   allowPushMultipleSameInstancesInTheQueue, contentType, animationsData, generatorData,
                   disableInputWhileEnterAnimation, disableInputWhileExitAnimation, blockRaycastsWhileExitAnimation,
                   sceneObjectRef, contentTemplateRef, stateResourceTemplateRef, templateParentType,
                   templateParentRef, templateParentSceneRef, templateParentSceneObjectRef)
};

// The one list of all states (settings/GameStatesList.json).
class GameStatesListSO : public Engine::SettingsAsset {
    SA_SETTINGS(GameStatesListSO, "Framework.States.GameStatesListSO", Engine::SettingsAsset)

public:
    std::vector<StateDefinition> states;
    bool newAnimations = true;
    Animations::StateAnimationsTemplates animationsTemplates;
    // Why the file could not be read ("file: path: what"); empty when it was.
    // The manager refuses to start with a list that did not read whole.
    std::string loadError;

    // Reads the list over this one; on any fault sets loadError and keeps the defaults.
    static void ReadSettings(GameStatesListSO& list, std::string_view text, const std::string& file);

    SA_JSON_FIELDS(GameStatesListSO, states, newAnimations, animationsTemplates)
};

}  // namespace Framework::States
