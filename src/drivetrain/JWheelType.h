#pragma once
// Which wheels a drivetrain drives: a bit set.
#include "engine/scene/field_codec.h"

enum class JWheelType : int { Front = 1, Back = 2, All = 3 };

// A wheel of this type is driven under this drive.
inline bool isDriven(JWheelType drive, JWheelType wheel) {
    return (static_cast<int>(drive) & static_cast<int>(wheel)) != 0;
}

// In data files by name: Front, Back or All.
template <>
struct cv::FieldCodec<JWheelType> {
    static std::string type() { return "Front, Back or All"; }
    static void read(const DataNode& n, LoadContext& ctx, JWheelType& v) {
        std::string name;
        if (!readScalar(n, ctx, name, "Front, Back or All")) return;
        if (name == "Front")
            v = JWheelType::Front;
        else if (name == "Back")
            v = JWheelType::Back;
        else if (name == "All")
            v = JWheelType::All;
        else
            ctx.error(n, "expected Front, Back or All, found \"" + name + "\"");
    }
    static std::string write(JWheelType v) {
        return v == JWheelType::Front ? "Front" : v == JWheelType::Back ? "Back" : "All";
    }
};
