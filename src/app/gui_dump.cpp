/*
 * Turns the GUI system's last draw list and its texture elements into text, sending coordinates
 * through one short number format and drawn texts through quoting, so a line break in a text
 * cannot split its line.
 */
#include "app/gui_dump.h"

#include <cstdio>
#include <string>

#include "engine/gui/gui_system.h"
#include "engine/gui/gui_texture.h"

namespace {

std::string number(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + '"';
}

}  // namespace

void printGuiDump(cv::Engine& engine, std::ostream& out) {
    cv::GuiSystem* gui = engine.system<cv::GuiSystem>();
    if (!gui) return;
    for (const cv::GuiDrawCommand& c : gui->drawList()) {
        out << "draw " << cv::kindName(c.kind) << ' ' << number(c.rect.x) << ' ' << number(c.rect.y) << ' '
            << number(c.rect.width) << ' ' << number(c.rect.height) << ' ' << quoted(c.text);
        if (c.rotation != 0) out << " rot " << number(c.rotation);
        out << '\n';
    }
    for (const cv::GuiTexture* e : gui->elementsInDrawOrder()) {
        const cv::ScreenRect r = e->screenRect(engine.screen());
        out << "element " << e->gameObject().name() << ' ' << number(r.left) << ' ' << number(r.bottom) << ' '
            << number(r.width) << ' ' << number(r.height) << ' ' << number(e->color.w) << '\n';
    }
}
