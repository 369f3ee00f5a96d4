#pragma once
// The shared game context: every class-wide member that carries play between scenes or
// signals between the objects of a level, reachable by its "CLASS.MEMBER" name (--set,
// --dump and the tests use it).
//
// Each game room defines its own members in its members.cpp and adds them here in its
// register<Room>Members(), which app calls once at start-up, before anything can change
// them: the table records the values the members hold then, and reset() returns to them.
// A room reads a member of a later room only through this table, never by its header.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/named_values.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace sharedcontext {

// The table of every registered member.
cv::NamedValues& table();
// Puts every member back to its value at registration (tests do this between cases).
void reset();
// A boolean member of a later room, by name ("JControlledCar.started"); false when unknown.
bool flag(std::string_view name);

// Adds an object handle: printed as the object's name ("none" when empty), never set.
template <class T>
void addHandle(std::string name, cv::Ref<T>* ref) {
    table().addReadOnly(
        std::move(name),
        [ref] {
            const T* target = ref->get();
            if (!target) return std::string("none");
            if constexpr (std::is_same_v<T, cv::GameObject>)
                return target->name();
            else
                return target->gameObject().name();
        },
        [ref] { *ref = nullptr; });
}

}  // namespace sharedcontext
