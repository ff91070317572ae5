/*
 * Checks the type registry from its macros through to lookup by name. The small class tree below
 * is registered by the SA_ macros, and the tests read it back through TypeOf, GetType, IsSubclass,
 * Is and Find. Each type has a single TypeInfo object, so most checks compare addresses rather
 * than contents. The registry is shared by the whole program and outlives each test, so a type
 * defined here also counts in the test that looks for name collisions.
 */
#include "engine/core/TypeInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"

namespace TypeTests {

using Engine::TypeInfo;
using Engine::TypeOf;
using Engine::Typed;

// Interfaces reached along two paths inherit virtually, so an object holds
// each once and dynamic_cast to it is unambiguous.
class IShape {
    SA_INTERFACE(IShape, "Tests.Types.IShape")
public:
    virtual ~IShape() = default;
};
class IRound : public virtual IShape {
    SA_INTERFACE(IRound, "Tests.Types.IRound", IShape)
};
class IColoured {
    SA_INTERFACE(IColoured, "Tests.Types.IColoured")
public:
    virtual ~IColoured() = default;
};

// Typed is the macro's base and IShape its interface. The two go into different slots because the
// base feeds Base() while interfaces fill DirectInterfaces().
class Shape : public Typed, public virtual IShape {
    SA_TYPE(Shape, "Tests.Types.Shape", Typed, IShape)
};
// Reaches IShape twice, through Shape and through IRound. Virtual inheritance on both paths merges
// them into one sub-object, which the casts to IShape below depend on.
class Circle : public Shape, public IRound {
    SA_TYPE(Circle, "Tests.Types.Circle", Shape, IRound)
};
class PaintedCircle : public Circle, public IColoured {
    SA_TYPE(PaintedCircle, "Tests.Types.PaintedCircle", Circle, IColoured)
};
class Square : public Shape {
    SA_TYPE(Square, "Tests.Types.Square", Shape)
};

template <typename T>
class Box : public Typed {
    // Each instantiation gets its own TypeInfo, and Box<int> can be found by name only once
    // something has used it.
    SA_TYPE(Box, "Tests.Types.Box", Typed)
};

// Forgot its macro: inherits Shape's GetType.
class Forgetful : public Shape {};

// Has no SaSelf and no StaticType, so TypeOf falls through to its last branch and returns an
// unregistered entry.
struct Plain {};

class Helpers {
    SA_STATIC_TYPE(Helpers, "Tests.Types.Helpers")
};

// Holds pointers because TypeInfo cannot be copied. The last field is printed only when a row
// fails.
struct SubclassCase {
    const TypeInfo* k;
    const TypeInfo* t;
    bool expected;
    const char* why;
};

TEST(TypeInfoTest, IsSubclassFollowsTheInterfaceRule) {
    const SubclassCase cases[] = {
        {&TypeOf<IShape>(), &TypeOf<IShape>(), false, "an interface is not among its own interfaces"},
        {&TypeOf<IRound>(), &TypeOf<IShape>(), true, "an interface inherits its base interface"},
        {&TypeOf<IShape>(), &TypeOf<IRound>(), false, "not the other way round"},
        {&TypeOf<Shape>(), &TypeOf<IShape>(), true, "a class implements its interface"},
        {&TypeOf<Circle>(), &TypeOf<IShape>(), true, "inherited through base and interface"},
        {&TypeOf<Circle>(), &TypeOf<IRound>(), true, "direct interface"},
        {&TypeOf<Shape>(), &TypeOf<IRound>(), false, "a base lacks its subclass's interface"},
        {&TypeOf<PaintedCircle>(), &TypeOf<IRound>(), true, "interface of a base"},
        {&TypeOf<PaintedCircle>(), &TypeOf<IColoured>(), true, "own interface"},
        {&TypeOf<Square>(), &TypeOf<IColoured>(), false, "unrelated interface"},
        {&TypeOf<Shape>(), &TypeOf<Shape>(), true, "a class qualifies for itself"},
        {&TypeOf<PaintedCircle>(), &TypeOf<Shape>(), true, "base chain"},
        {&TypeOf<PaintedCircle>(), &TypeOf<Typed>(), true, "the root"},
        {&TypeOf<Shape>(), &TypeOf<Circle>(), false, "a base is not a subclass"},
        {&TypeOf<Square>(), &TypeOf<Circle>(), false, "siblings"},
        {&TypeOf<IShape>(), &TypeOf<Typed>(), false, "interfaces are outside the class tree"},
        {&TypeOf<int>(), &TypeOf<int>(), true, "a value type qualifies for itself"},
        {&TypeOf<int>(), &TypeOf<float>(), false, "distinct value types"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Engine::IsSubclass(*c.k, *c.t), c.expected)
            << c.k->FullName() << " vs " << c.t->FullName() << ": " << c.why;
    }
    // Only the pointer overload can be given null, and a null on either side yields false.
    EXPECT_FALSE(Engine::IsSubclass(nullptr, &TypeOf<Shape>()));
    EXPECT_FALSE(Engine::IsSubclass(&TypeOf<Shape>(), nullptr));
}

TEST(TypeInfoTest, MacroFillsNamesBaseAndInterfaces) {
    const TypeInfo& circle = TypeOf<Circle>();
    EXPECT_EQ(circle.Name(), "Circle");
    EXPECT_EQ(circle.FullName(), "Tests.Types.Circle");
    EXPECT_EQ(circle.QualifiedName(), "Tests.Types.Circle, Game");
    // The hash covers the library suffix too, so hashing the full name alone would give a
    // different value.
    EXPECT_EQ(circle.NameHash(), Engine::Fnv1a32("Tests.Types.Circle, Game"));
    EXPECT_EQ(circle.Base(), &TypeOf<Shape>());
    // ASSERT ends the test here on a wrong size, so the index below never reads past the end. Only
    // IRound is listed as direct; IShape comes in through inheritance and shows up in Implements.
    ASSERT_EQ(circle.DirectInterfaces().size(), 1u);
    EXPECT_EQ(circle.DirectInterfaces()[0], &TypeOf<IRound>());
    EXPECT_TRUE(circle.Implements(TypeOf<IShape>()));
    EXPECT_FALSE(circle.IsInterface());
    EXPECT_FALSE(circle.IsStatic());
    EXPECT_TRUE(TypeOf<IRound>().IsInterface());
    EXPECT_EQ(TypeOf<IRound>().Base(), nullptr);

    // The library is derived from the name: the "Engine." prefix gives ", Engine", whereas the
    // Tests names above give ", Game".
    EXPECT_EQ(TypeOf<Engine::Object>().QualifiedName(), "Engine.Object, Engine");
    EXPECT_EQ(TypeOf<Engine::Object>().Base(), &TypeOf<Typed>());
    EXPECT_EQ(TypeOf<Typed>().Base(), nullptr);

    // The hash is FNV-1a 32.
    EXPECT_EQ(Engine::Fnv1a32(""), 0x811c9dc5u);
    // Traced for one byte: 0x811c9dc5 xor 0x61 is 0x811c9da4, and multiplying by 16777619 modulo
    // 2^32 leaves 0xe40c292c.
    EXPECT_EQ(Engine::Fnv1a32("a"), 0xe40c292cu);
    EXPECT_EQ(Engine::Fnv1a32("foobar"), 0xbf9cf968u);
}

TEST(TypeInfoTest, ExactTypeIsTheRuntimeClass) {
    PaintedCircle painted;
    // Going through a root reference makes the call virtual, so the result must be the most
    // derived class and not the type of the reference.
    const Typed& asTyped = painted;
    EXPECT_EQ(&asTyped.GetType(), &TypeOf<PaintedCircle>());
    EXPECT_NE(&asTyped.GetType(), &TypeOf<Circle>());
    EXPECT_TRUE(asTyped.GetType() == TypeOf<PaintedCircle>());
}

TEST(TypeInfoTest, IsTestsTheObjectIncludingInterfaces) {
    Circle circle;
    // The pointer is deliberately of the root type. IShape is not related to Typed, so the
    // interface checks work only because dynamic_cast can cross from one base to another at run
    // time.
    const Typed* p = &circle;
    EXPECT_TRUE(Engine::Is<Circle>(p));
    EXPECT_TRUE(Engine::Is<Shape>(p));
    EXPECT_TRUE(Engine::Is<IShape>(p));
    EXPECT_TRUE(Engine::Is<IRound>(p));
    EXPECT_FALSE(Engine::Is<IColoured>(p));
    EXPECT_FALSE(Engine::Is<PaintedCircle>(p));
    // The cast gives the template a pointer type to deduce. A bare nullptr would select the
    // reference overload and fail to compile.
    EXPECT_FALSE(Engine::Is<Circle>(static_cast<const Typed*>(nullptr)));

    EXPECT_TRUE(Engine::IsInstanceOf(p, TypeOf<IShape>()));
    EXPECT_TRUE(Engine::IsInstanceOf(p, TypeOf<Shape>()));
    EXPECT_FALSE(Engine::IsInstanceOf(p, TypeOf<Square>()));
    EXPECT_FALSE(Engine::IsInstanceOf(nullptr, TypeOf<Shape>()));
}

TEST(TypeInfoTest, TemplatesAndValueTypesHaveTheirOwnEntries) {
    const TypeInfo& ints = TypeOf<Box<int>>();
    const TypeInfo& floats = TypeOf<Box<float>>();
    EXPECT_NE(&ints, &floats);
    EXPECT_EQ(ints.Name(), "Box");
    // The suffix uses the registered name of the argument, so int appears as System.Int32. Name()
    // above stays without a suffix.
    EXPECT_EQ(ints.FullName(), "Tests.Types.Box<System.Int32>");
    EXPECT_EQ(TypeOf<Box<std::string>>().FullName(), "Tests.Types.Box<System.String>");
    EXPECT_EQ(Box<int>().GetType(), ints);

    EXPECT_EQ(&TypeOf<int>(), &TypeInfo::Int32());
    // TypeOf strips const and the reference before it chooses an entry.
    EXPECT_EQ(&TypeOf<const std::uint32_t&>(), &TypeInfo::UInt32());
    EXPECT_EQ(TypeOf<float>().FullName(), "System.Single");
    EXPECT_EQ(TypeOf<double>().FullName(), "System.Double");
    EXPECT_EQ(TypeOf<bool>().FullName(), "System.Boolean");
    EXPECT_EQ(TypeOf<std::string>().FullName(), "System.String");
    EXPECT_EQ(TypeOf<std::string>().QualifiedName(), "System.String, Engine");

    // Other C++ types get an entry of their own that lookups never return.
    const TypeInfo& plain = TypeOf<Plain>();
    // Asking twice must return the same object, because identity is the address even for
    // unregistered types.
    EXPECT_EQ(&plain, &TypeOf<Plain>());
    EXPECT_FALSE(plain.IsRegistered());
    EXPECT_EQ(TypeInfo::Find(plain.FullName()), nullptr);
}

struct LookupCase {
    const char* name;
    const TypeInfo* expected;
};

// A base over its own derived class, as singleton bases are.
template <typename T>
class SelfBase : public Engine::Typed {
    SA_TYPE(SelfBase, "Tests.Types.SelfBase", Engine::Typed)
};
// Building this TypeInfo first builds the one for its base, whose name contains SelfDerived. The
// name is taken from SaFullName(), so the half-built static is not entered again.
class SelfDerived : public SelfBase<SelfDerived> {
    SA_TYPE(SelfDerived, "Tests.Types.SelfDerived", SelfBase<SelfDerived>)
};

TEST(TypeInfoTest, ClassTemplateOverItsOwnDerivedClassIsNamed) {
    const Engine::TypeInfo& derived = Engine::TypeOf<SelfDerived>();
    ASSERT_NE(derived.Base(), nullptr);
    EXPECT_EQ(derived.Base()->FullName(), "Tests.Types.SelfBase<Tests.Types.SelfDerived>");
    EXPECT_TRUE(derived.DerivesFrom(Engine::TypeOf<SelfBase<SelfDerived>>()));
}

TEST(TypeInfoTest, FindAcceptsQualifiedFullAndPartialNames) {
    const TypeInfo* circle = &TypeOf<Circle>();
    // Filling the expected column calls TypeOf for Box<int>, which registers that instantiation
    // before the loop looks it up. The rows also fix the parsing rules: blanks around the name are
    // dropped, text after the library is ignored, and case matters.
    const LookupCase cases[] = {
        {"Tests.Types.Circle, Game", circle},
        {"Tests.Types.Circle", circle},
        {"Tests.Types.Circle, Game, Version=1.0.0.0, Culture=neutral", circle},
        {"  Tests.Types.Circle ,Game", circle},
        {"Tests.Types.IRound, Game", &TypeOf<IRound>()},
        {"Tests.Types.Box<System.Int32>, Game", &TypeOf<Box<int>>()},
        {"System.Int32", &TypeInfo::Int32()},
        {"System.String, Engine", &TypeInfo::String()},
        {"Engine.Object, Engine", &TypeOf<Engine::Object>()},
        // Short names collide across namespaces, so they never match.
        {"Circle", nullptr},
        {"tests.types.circle", nullptr},
        {"Tests.Types.Nothing, Game", nullptr},
        {"", nullptr},
        {", Game", nullptr},
        {",,,", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeInfo::Find(c.name), c.expected) << "'" << c.name << "'";
    }
}

TEST(TypeInfoTest, NullableIsAStaticBuiltIn) {
    const TypeInfo* nullable = TypeInfo::Find("System.Nullable, Engine");
    ASSERT_NE(nullable, nullptr);
    EXPECT_EQ(nullable, &TypeInfo::Nullable());
    EXPECT_TRUE(nullable->IsStatic());
    EXPECT_EQ(nullable->Name(), "Nullable");

    // The lookup by name comes before TypeOf<Helpers>() in this test, so it relies on the
    // registrar that the macro emits and not on a first use.
    const TypeInfo* helpers = TypeInfo::Find("Tests.Types.Helpers, Game");
    ASSERT_NE(helpers, nullptr);
    EXPECT_TRUE(helpers->IsStatic());
    EXPECT_EQ(helpers, &TypeOf<Helpers>());
}

TEST(TypeInfoTest, TypeFromAFileNobodyReferencesIsRegistered) {
    const TypeInfo* probe = TypeInfo::Find("Engine.Detail.LinkProbe");
    ASSERT_NE(probe, nullptr) << "executables must link the engine archive whole";
    EXPECT_EQ(probe->Name(), "LinkProbe");
    EXPECT_EQ(probe->Base(), &TypeOf<Typed>());
}

TEST(TypeInfoTest, FullNamesAreUnique) {
    EXPECT_TRUE(TypeInfo::NameCollisions().empty());
    // Interfaces register with the first class that names them, at the latest.
    bool foundSquare = false;
    for (const TypeInfo* t : TypeInfo::All()) foundSquare = foundSquare || t == &TypeOf<Square>();
    EXPECT_TRUE(foundSquare);
}

#if SA_DEBUG_CHECKS
// Forgetful inherits Shape's GetType, where typeid(*this) is Forgetful and not Shape, so the
// assertion fires. TypeOf<Forgetful>() would already be rejected at compile time; only the virtual
// call needs this run-time check.
TEST(TypeInfoDeathTest, GetTypeOfAClassWithoutItsMacroAsserts) {
    // The threadsafe style runs the test binary again for the child process instead of continuing
    // in a bare fork, which matters if other threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Forgetful forgetful;
    const Typed& t = forgetful;
    EXPECT_DEATH((void)t.GetType(), "GetType\\(\\) of a class without its own SA_TYPE");
}
#endif

}  // namespace TypeTests
