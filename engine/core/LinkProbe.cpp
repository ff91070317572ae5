// A registered type that no code refers to. Types register themselves from
// their own files, which only works while executables keep every object of
// the engine archive; a test looks this type up by name to prove they do.
#include "engine/core/TypeInfo.h"

namespace Engine::Detail {

class LinkProbe final : public Typed {
    SA_TYPE(LinkProbe, "Engine.Detail.LinkProbe", Typed)
};

}  // namespace Engine::Detail
