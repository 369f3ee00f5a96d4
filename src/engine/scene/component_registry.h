#pragma once
// The component types that data files may name, each with the one description of its
// public fields (name, type, default) that the loader and tests use.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/field_codec.h"

namespace cv {

struct FieldInfo {
    std::string name;
    std::string type;
    std::string defaultValue;
    std::function<void(Component&, const DataNode&, LoadContext&)> read;
    std::function<std::string(const Component&)> write;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;

    const FieldInfo* field(std::string_view fieldName) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class V>
    TypeBuilder& field(std::string name, V T::*member) {
        type_.fields.push_back(
            {std::move(name), FieldCodec<V>::type(), FieldCodec<V>::write(prototype().*member),
             [member](Component& c, const DataNode& n, LoadContext& ctx) {
                 FieldCodec<V>::read(n, ctx, static_cast<T&>(c).*member);
             },
             [member](const Component& c) { return FieldCodec<V>::write(static_cast<const T&>(c).*member); }});
        return *this;
    }

    // A number field (or a list of numbers) whose file values are clamped into bounds.
    template <class V, class N>
    TypeBuilder& field(std::string name, V T::*member, Bounds<N> bounds) {
        field(name, member);
        type_.fields.back().read = [member, bounds, name](Component& c, const DataNode& n, LoadContext& ctx) {
            V& value = static_cast<T&>(c).*member;
            FieldCodec<V>::read(n, ctx, value);
            clampRead(n, ctx, name, value, bounds);
        };
        return *this;
    }

    // A field with a reader of its own (a shape no codec covers).
    TypeBuilder& custom(std::string name, std::string typeName,
                        std::function<void(T&, const DataNode&, LoadContext&)> read,
                        std::function<std::string(const T&)> write) {
        type_.fields.push_back(
            {std::move(name), std::move(typeName), write(prototype()),
             [read](Component& c, const DataNode& n, LoadContext& ctx) { read(static_cast<T&>(c), n, ctx); },
             [write](const Component& c) { return write(static_cast<const T&>(c)); }});
        return *this;
    }

private:
    static const T& prototype() {
        static const T instance{};
        return instance;
    }
    ComponentType& type_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
    T::describe(b);
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    // Registers T under name; T::describe(TypeBuilder<T>&), when present, lists its fields.
    template <class T>
    void add(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.type = typeid(T);
        type.make = [] { return std::make_unique<T>(); };
        if constexpr (Describable<T>) {
            TypeBuilder<T> builder(type);
            T::describe(builder);
        }
        add(std::move(type));
    }
    void add(ComponentType type);

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(const Component& component) const;
    const std::vector<ComponentType>& types() const { return types_; }

private:
    std::vector<ComponentType> types_;
};

}  // namespace cv
