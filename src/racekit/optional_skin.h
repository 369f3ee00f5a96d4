#pragma once
// A GUI skin that a scene may set on a race kit panel; without one the panel keeps the
// pass's skin. What the scene does not set stays as in the GUI's default skin.
#include <optional>

#include "engine/gui/gui_codecs.h"
#include "engine/gui/gui_system.h"
#include "engine/scene/component_registry.h"

using OptionalSkin = std::optional<cv::GuiSkin>;

template <class T>
void optionalSkinField(cv::TypeBuilder<T>& t, std::string name, OptionalSkin T::*member) {
    t.custom(
        std::move(name), cv::FieldCodec<cv::GuiSkin>::type(),
        [member](T& c, const cv::DataNode& n, cv::LoadContext& ctx) {
            const cv::GuiSystem* gui = cv::GuiSystem::current();
            cv::GuiSkin skin = gui ? gui->defaultSkin() : cv::GuiSkin{};
            cv::FieldCodec<cv::GuiSkin>::read(n, ctx, skin);
            c.*member = skin;
        },
        [member](const T& c) { return c.*member ? cv::FieldCodec<cv::GuiSkin>::write(*(c.*member)) : "none"; });
}

inline void applySkin(cv::GuiSystem& gui, const OptionalSkin& skin) {
    if (skin) gui.setSkin(*skin);
}
